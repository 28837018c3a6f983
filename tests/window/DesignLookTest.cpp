// Every page of the design window over the worked job, in US and SI units,
// laid out at the window's own size: each control whole inside the page and
// no smaller than it asks to be, so that no label or figure is cut. Each page
// is also written as a PNG under the build's review folder, to look at.
#include "DesignFixture.hpp"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using DesignLook = DesignFixture;

void ExpectWhole(QWidget* page) {
    const QRect inside = page->rect();
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->parentWidget() == nullptr ||
            !(qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
              qobject_cast<QLabel*>(control))) {
            continue;
        }
        const QRect at(control->mapTo(page, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(at))
            << control->objectName().toStdString() << " lies outside its page";
        const QSize least = control->minimumSizeHint();
        EXPECT_GE(control->width(), least.width()) << control->objectName().toStdString();
        EXPECT_GE(control->height(), least.height()) << control->objectName().toStdString();
    }
}

TEST_F(DesignLook, EveryPageInBothUnitsHoldsItsControlsWhole) {
    OpenWorkedJob();
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    auto* pages = Control<QTabWidget>("tabPages");
    auto* units = Control<QComboBox>("fld_job_units");
    // A planned spacing checked, so that the soil's page shows every answer.
    auto* planned = Control<QLineEdit>("txtPlannedSpacing");
    planned->setText(QStringLiteral("70"));
    emit planned->textEdited(planned->text());
    for (const char* system : {"us", "si"}) {
        units->setCurrentIndex(units->findText(QString::fromLatin1(system)));
        emit units->activated(units->currentIndex());
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(pages->tabText(page).toStdString() + " in " + system);
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            ExpectWhole(pages->currentWidget());
            window->grab().save(QStringLiteral(REVIEW_IMAGE_DIR "/design-%1-%2-x%3.png")
                                    .arg(QString::fromLatin1(system))
                                    .arg(page + 1)
                                    .arg(scale));
        }
    }
}

} // namespace
