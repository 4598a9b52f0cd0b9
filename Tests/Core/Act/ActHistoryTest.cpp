#include "Core/Act/ActHistory.h"

#include "ActCommandFixture.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using C = ActCommand;

ComputerElement element(qint64 index, QString role, QString label)
{
    return { index, std::move(role), std::move(label), std::nullopt, {}, {}, true, false };
}

using fixture::click;

} // namespace

TEST(ActHistoryTest, PhrasesOfDoneSteps)
{
    const QString fifty(50, u'x');
    struct Case {
        ActCommand command;
        std::optional<ComputerElement> element;
        QString app;
        QString line;
    };
    const Case cases[] = {
        { click(4), element(4, QStringLiteral("button"), QStringLiteral("Send")), QStringLiteral("Mail"),
            QStringLiteral("Clicked \"Send\" in Mail") },
        { click(4), std::nullopt, QStringLiteral("Mail"), QStringLiteral("Clicked item 4 in Mail") },
        { click(4), element(4, QStringLiteral("button"), QString()), QStringLiteral("Mail"),
            QStringLiteral("Clicked the button in Mail") },
        { click(4, 2), std::nullopt, QString(), QStringLiteral("Double-clicked item 4") },
        { { C::Click { { ClickTarget::Point { 120, 45 } }, 1, MouseButton::Right } }, std::nullopt, QString(),
            QStringLiteral("Right-clicked at 120,45") },
        { { C::Type { 3, QStringLiteral("hi") } }, element(3, QStringLiteral("text field"), QStringLiteral("To")),
            QStringLiteral("Mail"), QStringLiteral("Typed \"hi\" in Mail") },
        { { C::Type { std::nullopt, fifty } }, std::nullopt, QString(),
            QStringLiteral("Typed \"") + QString(40, u'x') + QStringLiteral("\u2026\"") },
        { { C::Set { 2, QStringLiteral("Lunch") } }, element(2, QStringLiteral("text field"), QStringLiteral("Subject")),
            QStringLiteral("Mail"), QStringLiteral("Set \"Subject\" to \"Lunch\" in Mail") },
        { { C::Set { 2, QString() } }, std::nullopt, QString(), QStringLiteral("Set item 2 to \"\"") },
        { { C::Key { *KeyCombo::parse(u"cmd+shift+t") } }, std::nullopt, QStringLiteral("Safari"),
            QStringLiteral("Pressed Ctrl+Shift+T in Safari") },
        { { C::Scroll { 7, ScrollDirection::Down, 3 } }, std::nullopt, QStringLiteral("Safari"),
            QStringLiteral("Scrolled down in Safari") },
        { { C::Open { QStringLiteral("Notes") } }, std::nullopt, QStringLiteral("Mail"), QStringLiteral("Opened Notes") },
        { { C::Url { QUrl(QStringLiteral("https://www.example.com/a/b")) } }, std::nullopt, QStringLiteral("Safari"),
            QStringLiteral("Opened www.example.com") },
        { { C::Url { QUrl(QStringLiteral("https://b\u00FCcher.example/")) } }, std::nullopt, QString(),
            QStringLiteral("Opened xn--bcher-kva.example") },
        { { C::Url { QUrl(QStringLiteral("mailto:me@example.com")) } }, std::nullopt, QString(),
            QStringLiteral("Opened mailto:me@example.com") },
    };
    for (const auto& [command, target, app, line] : cases) {
        ActHistory history;
        history.recordDone(command, target, app);
        ASSERT_EQ(history.entries.size(), 1) << line.toStdString();
        EXPECT_EQ(history.entries[0], (ActHistory::Entry { line, true }));
    }
}

TEST(ActHistoryTest, FailuresNotesAndCommandsWithoutAPhrase)
{
    ActHistory history;
    history.recordFailure({ C::Type { std::nullopt, QString(50, u'y') } }, std::nullopt, QStringLiteral("Mail"),
        QStringLiteral("I don't type passwords."));
    history.recordDone({ C::Done { QStringLiteral("ok") } }, std::nullopt, QStringLiteral("Mail"));
    history.recordDone({ C::Stuck {} }, std::nullopt, QString());
    history.recordDone({ C::Confirm { QStringLiteral("?") } }, std::nullopt, QString());
    history.recordFailure({ C::SwitchApp { QStringLiteral("Notes") } }, std::nullopt, QString(), QStringLiteral("x"));
    history.note(QStringLiteral("Your last reply had no action tag. Answer with exactly one."));

    ASSERT_EQ(history.entries.size(), 2);
    EXPECT_EQ(history.entries[0],
        (ActHistory::Entry { QStringLiteral("Tried to type \"") + QString(40, u'y')
                + QStringLiteral("\u2026\" in Mail: I don't type passwords."),
            false }));
    EXPECT_FALSE(history.entries[1].isDone);
}

TEST(ActHistoryTest, Rendering)
{
    ActHistory history;
    EXPECT_EQ(history.numbered(), QStringLiteral("Nothing yet."));
    EXPECT_EQ(history.messageText(QString(), std::nullopt), QString());

    history.recordDone(click(4), std::nullopt, QStringLiteral("Mail"));
    history.recordFailure(click(5), std::nullopt, QStringLiteral("Mail"), QStringLiteral("Read the app again; the window changed."));
    history.note(QStringLiteral("A note."));
    history.recordDone({ C::Open { QStringLiteral("Notes") } }, std::nullopt, QString());

    EXPECT_EQ(history.numbered(),
        QStringLiteral("1. Clicked item 4 in Mail\n"
                       "2. Tried to click item 5 in Mail: Read the app again; the window changed.\n"
                       "3. A note.\n"
                       "4. Opened Notes"));
    EXPECT_EQ(history.doneList(), (QStringList { QStringLiteral("Clicked item 4 in Mail"), QStringLiteral("Opened Notes") }));
    EXPECT_EQ(history.messageText(QStringLiteral("done!"), QStringLiteral("all set")),
        QStringLiteral("done!\n\nClicked item 4 in Mail \u00B7 Opened Notes\n\nall set"));
    EXPECT_EQ(history.messageText(QString(), QString()), QStringLiteral("Clicked item 4 in Mail \u00B7 Opened Notes"));
}
