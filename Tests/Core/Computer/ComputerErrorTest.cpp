#include "Core/Computer/ComputerError.h"
#include "Core/Computer/ComputerNotes.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace velkin;

TEST(ComputerErrorTest, MessagesAndSpokenReasons)
{
    const auto agent = ComputerActor::wozzle(QUuid::createUuid());
    struct Case {
        ComputerError::Reason reason;
        QString message;
        QString spoken;
    };
    const Case cases[] = {
        { ComputerError::AppNotRunning { QStringLiteral("Mail") }, QStringLiteral("Mail isn't open. Use open_app first."),
            QStringLiteral("Mail isn't open") },
        { ComputerError::AmbiguousApp { QStringLiteral("Notes"), QStringLiteral("Notion") },
            QStringLiteral("Which one: Notes or Notion? Use the bundle id."),
            QStringLiteral("I couldn't tell Notes from Notion") },
        { ComputerError::OffLimits { QStringLiteral("Keychain Access"), ComputerActor::buddy() },
            QStringLiteral("Velkin doesn't let me use Keychain Access."),
            QStringLiteral("Velkin doesn't let me use Keychain Access.") },
        { ComputerError::OffLimits { QStringLiteral("Settings"), agent },
            QStringLiteral("Velkin doesn't let Velkins use Settings."), QStringLiteral("Velkin doesn't let Velkins use Settings.") },
        { ComputerError::Busy { QStringLiteral("Mail"), true }, QStringLiteral("You were busy in Mail, so I didn't type."),
            QStringLiteral("You were busy in Mail, so I didn't type.") },
        { ComputerError::Busy { QStringLiteral("Mail"), false }, QStringLiteral("You were busy in Mail, so I didn't click."),
            QStringLiteral("You were busy in Mail, so I didn't click.") },
        { ComputerError::UnknownKey { QStringLiteral("é") }, QStringLiteral("I can't press \"é\" on this keyboard."),
            QStringLiteral("I can't press \"é\" on this keyboard.") },
        { ComputerError::Failed { ComputerNotes::taskWindowClosed() }, ComputerNotes::taskWindowClosed(),
            QStringLiteral("the task's browser window was closed") },
        { ComputerError::Failed { ComputerNotes::noFocusInTaskWindow() }, ComputerNotes::noFocusInTaskWindow(),
            QStringLiteral("nothing in the task's window was ready for typing") },
        { ComputerError::Failed { QStringLiteral("Something else.") }, QStringLiteral("Something else."),
            QStringLiteral("Something else.") },
        { ComputerError::Stale {}, QStringLiteral("Read the app again; the window changed."),
            QStringLiteral("the window kept changing") },
        { ComputerError::Password {}, QStringLiteral("I don't type passwords."), QStringLiteral("I don't type passwords.") },
        { ComputerError::NoAccessibility {}, QStringLiteral("Velkin needs Accessibility to use your computer."),
            QStringLiteral("Velkin needs Accessibility to use your computer.") },
        { ComputerError::NotEditable {}, QStringLiteral("That element can't be edited."),
            QStringLiteral("that field can't be edited") },
        { ComputerError::TimedOut {}, QStringLiteral("That took too long. Read the app again."),
            QStringLiteral("it took too long to answer") },
        { ComputerError::BadURL {}, QStringLiteral("Only http, https and mailto links can be opened."),
            QStringLiteral("I can only open web and email links") },
    };
    for (const auto& [reason, message, spoken] : cases) {
        const ComputerError error(reason);
        EXPECT_EQ(error.message(), message);
        EXPECT_EQ(error.spokenReason(), spoken);
    }
}

TEST(ComputerErrorTest, ActorsAndPayloadsTellErrorsApart)
{
    const QUuid chat = QUuid::createUuid();
    EXPECT_EQ(ComputerError(ComputerError::OffLimits { QStringLiteral("X"), ComputerActor::wozzle(chat) }),
        ComputerError(ComputerError::OffLimits { QStringLiteral("X"), ComputerActor::wozzle(chat) }));
    EXPECT_NE(ComputerActor::wozzle(chat), ComputerActor::wozzle(QUuid::createUuid()));
    EXPECT_EQ(ComputerActor::buddy(), ComputerActor::buddy());
    EXPECT_NE(ComputerError(ComputerError::Busy { QStringLiteral("X"), true }),
        ComputerError(ComputerError::Busy { QStringLiteral("X"), false }));
}
