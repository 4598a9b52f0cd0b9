#include "Agents/LocalAccountEraser.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

class LocalAccountEraserTest : public ::testing::Test {
protected:
    LocalAccountEraserTest()
    {
        ensureCoreApplication();
        QDir().mkpath(base);
        QDir().mkpath(home + u"/codex"_qs);
    }

    QString agent(const QString& folder)
    {
        QDir().mkpath(folder);
        WozzleIdentity identity { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
        identity.name = QFileInfo(folder).fileName();
        store.createWozzle(WozzleProfile::fromIdentity(identity, folder), false);
        return folder;
    }

    QTemporaryDir root;
    QTemporaryDir elsewhere;
    QString home = root.path() + u"/home"_qs;
    QString base = home + u"/data/projects/agents"_qs;
    FakeClock clock;
    ChatStore store { { nullptr, clock, clock } };
    RoutineStore routines;
    SuggestionStore suggestions { { nullptr, clock, clock }, {} };
    QStringList trashed;
    LocalAccountEraser eraser { { base, home + u"/codex"_qs, home,
        [this](const QString& path) {
            trashed.append(path);
            return true;
        },
        LocalAccountEraser::removeRecursively } };
};

TEST_F(LocalAccountEraserTest, OnlyFoldersProvedToBeAgentsGoToTheTrashAndEverythingElseIsCleared)
{
    const QString inside = agent(base + u"/ada"_qs);
    const QString marked = agent(home + u"/Projects/bo"_qs);
    QDir().mkpath(marked + u"/.velkin"_qs);
    const QString unmarked = agent(home + u"/Documents"_qs);
    const QString away = agent(elsewhere.path() + u"/cy"_qs);
    QDir().mkpath(away + u"/.velkin"_qs);
    agent(base);
    agent(base + u"/gone"_qs);
    QDir(base + u"/gone"_qs).removeRecursively();
    suggestions.replaceBatch({ Suggestion { .id = QUuid::createUuid(), .wozzleChatID = store.wozzles().first().id,
        .title = u"List the skills"_qs } });
    ASSERT_TRUE(suggestions.batch());
    LogCapture log;

    eraser.erase(store, routines, suggestions);

    trashed.sort();
    EXPECT_EQ(trashed, (QStringList { marked, inside }));
    EXPECT_EQ(log.lines().count(
                  u"Delete account: a Velkin folder outside the Velkins folder, with no marker, was left alone"_qs),
        3);
    EXPECT_TRUE(store.chats().isEmpty());
    EXPECT_EQ(suggestions.state(), SuggestionState {});
    EXPECT_FALSE(QFile::exists(home + u"/codex"_qs));
    EXPECT_TRUE(QFile::exists(unmarked));
}

TEST_F(LocalAccountEraserTest, ALinkIntoTheBaseCountsAsInside)
{
    QDir().mkpath(base + u"/ada"_qs);
    ASSERT_TRUE(QFile::link(base + u"/ada"_qs, elsewhere.path() + u"/link"_qs));
    EXPECT_EQ(eraser.trashable(elsewhere.path() + u"/link"_qs), QFileInfo(base + u"/ada"_qs).canonicalFilePath());
}

} // namespace
} // namespace velkin
