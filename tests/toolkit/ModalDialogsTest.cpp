// The real modal boxes, answered by the test itself while they are open.
#include "toolkit/ModalDialogs.hpp"
#include "LongText.hpp"
#include "ModalAnswer.hpp"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

using drainage::toolkit::ModalDialogs;

namespace {

TEST(ModalDialogsTest, TheInputBoxReturnsTheAnswerWhole) {
    const QString longAnswer = LongText();
    struct Case {
        const char* what;
        QString typed; // replaces the offered text
        QDialogButtonBox::StandardButton button;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"OK on what was typed", QStringLiteral("0.03"), QDialogButtonBox::Ok, u"0.03"_qs},
        {"OK on 40,000 characters", longAnswer, QDialogButtonBox::Ok, longAnswer},
        {"OK on an emptied field", QString(), QDialogButtonBox::Ok, QString()},
        {"Cancel", QStringLiteral("0.03"), QDialogButtonBox::Cancel, std::nullopt},
    };
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString offered;
        WhenModalOpens([&](QWidget* modal) {
            auto* line = modal->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            offered = line->text();
            line->selectAll();
            line->insert(c.typed);
            Press(modal, c.button);
        });
        const std::optional<QString> answer = dialogs.getText(
            QStringLiteral("Manning's Roughness"), QStringLiteral("Please input"), "0.011");
        EXPECT_EQ(offered, "0.011");
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->size(), c.answer->size());
            EXPECT_EQ(*answer, *c.answer);
        }
    }
}

} // namespace
