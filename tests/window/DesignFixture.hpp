#pragma once

#include "RecordingDocumentDialogs.hpp"
#include "window/design/DesignWindow.hpp"
#include "window/design/RunsModel.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

// The real design window, shown and active, its dialogs answered by
// RecordingDocumentDialogs, over a copy of the worked job from docs/job in a
// folder of its own, so that a test may save over it. A test fails if it
// raised a dialog it had not said how to answer, or left a reply unused.
class DesignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The recent files go to a settings file of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"job.toml", "runs.csv"}) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(DRAINAGE_WORKED_JOB_DIR "/") + QLatin1String(name),
                            folder.filePath(QLatin1String(name))));
            QFile(folder.filePath(QLatin1String(name)))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        jobPath = folder.filePath(QStringLiteral("job.toml"));
        window = std::make_unique<drainage::window::DesignWindow>(
            dialogs, QStringList{QStringLiteral(DRAINAGE_REPORT_MODULE)});
        window->show();
        QApplication::setActiveWindow(window.get());
        // Active where the platform activates windows (offscreen, a desktop);
        // a bare X server with no window manager only shows it.
        if (!QTest::qWaitForWindowActive(window.get(), 2000)) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
    }

    void TearDown() override {
        // Deleted, not closed: changes a test left are not asked about.
        window.reset();
        dialogs.ExpectEveryReplyUsed();
    }

    void OpenWorkedJob() { ASSERT_TRUE(window->OpenJob(jobPath)); }

    drainage::window::RunsModel& Runs() const { return window->Runs(); }

    // The row of the run with the id, or -1.
    int RowOf(const QString& id) const {
        for (int row = 0; row < Runs().rowCount(); ++row) {
            if (Runs().index(row, Column(QStringLiteral("id"))).data().toString() == id) {
                return row;
            }
        }
        return -1;
    }

    // The column with the header, input or sized, or -1.
    int Column(const QString& header) const {
        for (int column = 0; column < Runs().columnCount(); ++column) {
            if (Runs().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == header) {
                return column;
            }
        }
        return -1;
    }

    QString Cell(const QString& id, const QString& header) const {
        return Runs().index(RowOf(id), Column(header)).data().toString();
    }

    // Sets a cell as the table's editor does.
    void Edit(const QString& id, const QString& header, const QString& text) {
        ASSERT_TRUE(Runs().setData(Runs().index(RowOf(id), Column(header)), text, Qt::EditRole));
    }

    // The title as the window system shows it, `*` in place of [*].
    QString ShownTitle() const { return window->windowHandle()->title(); }

    template <typename Widget = QWidget> Widget* Control(const char* name) const {
        auto* control = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QTemporaryDir folder;
    QString jobPath;
    RecordingDocumentDialogs dialogs;
    std::unique_ptr<drainage::window::DesignWindow> window;
};
