/*
 * Runs the vault's tools against a real folder tree on disk and compares each reply with its exact
 * wording. The fixture lays out a small vault with a second folder beside it, and individual tests
 * add links, pipes or large files where they need them. Every call through run() builds a new
 * vault object, so one call can affect a later one only through what it leaves on disk. Tests that
 * change notes read the bytes back as well, because a refusal alone wouldn't show that nothing was
 * written. The starting notes are shared by all the tests, so editing their text or names shifts
 * listings, match counts and search results throughout.
 */
#include "Core/Integrations/ObsidianVault.h"

#include "TestSupport/Utf8.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using velkin::JSONValue;
using velkin::LocalToolStatus;
using velkin::ObsidianVault;
using Reply = velkin::LocalToolResult::Reply;

namespace {

// Replies are compared whole, so a test fails on a changed word as well as on a changed flag.
Reply ok(const QString& text)
{
    return { true, text };
}

Reply refused(const QString& text)
{
    return { false, text };
}

// A vault folder with a few notes, beside a folder that stands for
// everything outside it.
struct ObsidianVaultTest : ::testing::Test {
    // A failed ASSERT here ends the setup, and GoogleTest then skips the test body, so no test
    // runs on an invalid base folder.
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        root = base.path() + QStringLiteral("/Vault");
        // Being a sibling of the vault, this folder can be reached as "../Outside". The escape
        // tests therefore aim at a file that exists, and can't pass merely because nothing is
        // there.
        outsideFolder = base.path() + QStringLiteral("/Outside");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Projects/Old")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/.obsidian")));
        ASSERT_TRUE(QDir().mkpath(outsideFolder));
        // Lower-case "plan" stands here three times and "Plan" once. The replace test counts on
        // the three, and the search test on a match that ignores case.
        write(QStringLiteral("Projects/Plan.md"), "# Plan\nship the plan\nplan b\nplan c\n");
        // The missing newline at the end matters: the append test expects one to be put in before
        // the added text.
        write(QStringLiteral("Inbox.md"), "buy milk\nthe plan is simple");
        write(QStringLiteral("Projects/Old/Archive.md"), "nothing");
        // Not a note, so the expected listings leave it out.
        write(QStringLiteral("image.png"), "png");
        // Holds both "plan" and "secret", so a search that entered hidden folders would show up as
        // an extra result.
        write(QStringLiteral(".obsidian/workspace.md"), "plan secret");
        writeAt(outsideFolder + QStringLiteral("/secret.md"), "outside plan");
    }

    // The folder must already exist, because opening a file for writing doesn't create its
    // parents.
    void write(const QString& relative, const QByteArray& bytes) { writeAt(root + u'/' + relative, bytes); }

    // Returns void because ASSERT_TRUE leaves the function with a bare return. The file is flushed
    // and closed when it goes out of scope, before the caller reads it back.
    static void writeAt(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        // The marker keeps a file that can't be opened apart from an empty one, which would
        // otherwise both give empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The default config is for ordinary calls; the search test passes its own to cut the reading
    // time or the number of visits.
    Reply run(const char* tool, JSONValue::Object arguments, ObsidianVault::Config config = {}) const
    {
        return ObsidianVault(root, config).run(QString::fromUtf8(tool), arguments);
    }

    // Extra arguments are written after the path, so an entry named "path" in the second parameter
    // would replace the first.
    static JSONValue::Object path(const QString& path, std::initializer_list<std::pair<QString, JSONValue>> more = {})
    {
        JSONValue::Object arguments { { QStringLiteral("path"), path } };
        for (const auto& [key, value] : more)
            arguments[key] = value;
        return arguments;
    }

    // Deletes the whole tree when the fixture is destroyed, including whatever a test added.
    QTemporaryDir base;
    QString root;
    QString outsideFolder;
};

} // namespace

TEST_F(ObsidianVaultTest, StatusAndUnknownTools)
{
    EXPECT_EQ(ObsidianVault(root).status(), LocalToolStatus { LocalToolStatus::Ready {} });
    const ObsidianVault missing(base.path() + QStringLiteral("/Gone"));
    EXPECT_EQ(missing.status(), LocalToolStatus { LocalToolStatus::Failed { utf8("Can't find the vault.") } });
    EXPECT_EQ(missing.run(u"read_note", path(QStringLiteral("Inbox"))), refused(utf8("Can't find the vault.")));
    // The root exists here but is a note, which is refused just like a root that is missing.
    EXPECT_EQ(ObsidianVault(root + QStringLiteral("/Inbox.md")).run(u"list_notes", {}), refused(utf8("Can't find the vault.")));
    EXPECT_EQ(run("delete_note", {}), refused(utf8("No tool named delete_note.")));
}

TEST_F(ObsidianVaultTest, ListsFoldersAndNotes)
{
    // A listing covers one level only: folders end in a slash, and both the image and the hidden
    // folder are absent.
    EXPECT_EQ(run("list_notes", {}), ok(QStringLiteral("Inbox.md\nProjects/")));
    // Slashes around the folder name are ignored. Entries carry their path from the vault's root,
    // so they can be passed straight back as a note's path.
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("/Projects/") } }),
              ok(QStringLiteral("Projects/Old/\nProjects/Plan.md")));
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("Nope") } }), refused(utf8("There's no folder at Nope.")));
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("Inbox.md") } }), refused(utf8("There's no folder at Inbox.md.")));
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("..") } }), refused(utf8("That path is outside the vault.")));
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral(".obsidian") } }),
              refused(utf8("Hidden files and folders are off limits.")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Empty")));
    // An empty folder succeeds with a sentence instead of an empty reply.
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("Empty") } }), ok(QStringLiteral("The folder is empty.")));
}

TEST_F(ObsidianVaultTest, ReadsNotes)
{
    // The ".md" ending may be left out, and refusals name the path with it added.
    EXPECT_EQ(run("read_note", path(QStringLiteral("Inbox"))), ok(QStringLiteral("buy milk\nthe plan is simple")));
    // A leading slash means the vault's root. "Old/.." cancels out, which leaves Projects/Plan.md.
    EXPECT_EQ(run("read_note", path(QStringLiteral("/Projects/./Old/../Plan.md"))), ok(QStringLiteral("# Plan\nship the plan\nplan b\nplan c\n")));
    EXPECT_EQ(run("read_note", path(QStringLiteral("Missing"))), refused(utf8("There's no note at Missing.md.")));
    EXPECT_EQ(run("read_note", {}), refused(utf8("Give a note's path.")));
    // Nothing is left once the spaces and the slash are removed, so this counts as no path at all.
    EXPECT_EQ(run("read_note", path(QStringLiteral("  / "))), refused(utf8("Give a note's path.")));
    EXPECT_EQ(run("read_note", { { QStringLiteral("path"), 5 } }), refused(utf8("Give a note's path.")));

    // A folder can carry a note's ending, so the name alone doesn't make something a note.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Folder.md")));
    EXPECT_EQ(run("read_note", path(QStringLiteral("Folder.md"))), refused(utf8("There's no note at Folder.md.")));

    write(QStringLiteral("Broken.md"), "ok \xff\xfe end");
    // Each of the two invalid bytes turns into one U+FFFD. Reading tolerates such bytes, while
    // editing refuses them.
    EXPECT_EQ(run("read_note", path(QStringLiteral("Broken"))), ok(utf8("ok \uFFFD\uFFFD end")));

    // A leading U+FEFF is part of the note, not a mark to drop.
    write(QStringLiteral("Marked.md"), "\xEF\xBB\xBFmarked");
    EXPECT_EQ(run("read_note", path(QStringLiteral("Marked"))), ok(QChar(0xFEFF) + QStringLiteral("marked")));

    write(QStringLiteral("Long.md"), QByteArray(20001, 'x'));
    // One character over the limit: 20,001 are written, 20,000 come back, and the marker is added
    // on top of them.
    EXPECT_EQ(run("read_note", path(QStringLiteral("Long"))), ok(QString(20000, u'x') + utf8("…(trimmed)")));
}

TEST_F(ObsidianVaultTest, PathsFromTheModelNeverLeaveTheVault)
{
    const QString outside = utf8("That path is outside the vault.");
    const QString hidden = utf8("Hidden files and folders are off limits.");
    // Five links cover the cases: a folder outside, a file outside, a target outside that doesn't
    // exist, a note inside, and the hidden folder inside. The last shows that the hidden rule
    // applies to where a link leads as well as to the name given.
    ASSERT_TRUE(QFile::link(outsideFolder, root + QStringLiteral("/Escape")));
    ASSERT_TRUE(QFile::link(outsideFolder + QStringLiteral("/secret.md"), root + QStringLiteral("/Secret.md")));
    ASSERT_TRUE(QFile::link(outsideFolder + QStringLiteral("/gone.md"), root + QStringLiteral("/Dangling.md")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Projects/Plan.md"), root + QStringLiteral("/Alias.md")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/.obsidian"), root + QStringLiteral("/Config")));

    // An absolute path is taken as relative to the vault, so it names a note that isn't there
    // instead of being refused as outside; mid(1) drops its leading slash. The last row puts a
    // null character inside a name, which is refused before it could cut the path short.
    const std::pair<QString, Reply> reads[] = {
        { QStringLiteral("../Outside/secret"), refused(outside) },
        { QStringLiteral("Projects/../../Outside/secret"), refused(outside) },
        { base.path() + QStringLiteral("/Outside/secret"), refused(utf8("There's no note at ") + base.path().mid(1) + QStringLiteral("/Outside/secret.md.")) },
        { QStringLiteral("Escape/secret"), refused(outside) },
        { QStringLiteral("Secret"), refused(outside) },
        { QStringLiteral("Dangling"), refused(utf8("There's no note at Dangling.md.")) },
        { QStringLiteral("Alias"), ok(QStringLiteral("# Plan\nship the plan\nplan b\nplan c\n")) },
        { QStringLiteral(".obsidian/workspace"), refused(hidden) },
        { QStringLiteral("Config/workspace"), refused(hidden) },
        { QStringLiteral("Projects/.hidden"), refused(hidden) },
        { QStringLiteral("Inbox") + QChar(u'\0') + QStringLiteral(".md"), refused(outside) },
    };
    for (const auto& [notePath, expected] : reads)
        EXPECT_EQ(run("read_note", path(notePath)), expected) << notePath.toStdString();

    // Writes through the same paths change nothing outside.
    EXPECT_EQ(run("create_note", path(QStringLiteral("Escape/new"), { { QStringLiteral("content"), "x" } })), refused(outside));
    EXPECT_EQ(run("create_note", path(QStringLiteral("../Outside/new"), { { QStringLiteral("content"), "x" } })), refused(outside));
    // The link's target doesn't exist, but the link itself occupies the name. Creating through it
    // would make gone.md in the outside folder.
    EXPECT_EQ(run("create_note", path(QStringLiteral("Dangling"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("There's already a note at Dangling.md.")));
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Secret"), { { QStringLiteral("content"), "x" } })), refused(outside));
    EXPECT_EQ(run("replace_in_note", path(QStringLiteral("Escape/secret"), { { QStringLiteral("find"), "plan" }, { QStringLiteral("replace"), "x" } })),
              refused(outside));
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Dangling"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("There's no note at Dangling.md.")));
    // Listing the whole folder also catches new files, such as new.md or gone.md, that checking
    // secret.md alone would miss.
    EXPECT_EQ(QDir(outsideFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { QStringLiteral("secret.md") });
    EXPECT_EQ(contents(outsideFolder + QStringLiteral("/secret.md")), "outside plan");

    // An edit through a link inside the vault changes the note it points to,
    // and the link stays a link.
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Alias"), { { QStringLiteral("content"), "plan d" } })), ok(QStringLiteral("Added to Alias.md.")));
    // Putting a new file in place at the link's own path would turn the link into an ordinary file
    // and leave Plan.md unchanged.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Alias.md")).isSymLink());
    // Plan.md already ends in a newline, so no second one is added before "plan d".
    EXPECT_EQ(contents(root + QStringLiteral("/Projects/Plan.md")), "# Plan\nship the plan\nplan b\nplan c\nplan d");

    // A listing names the links that stay inside the vault, and only those.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Projects"), root + QStringLiteral("/Work")));
    // Escape, Secret.md, Dangling.md and Config are left out; Alias.md and Work lead to places
    // inside the vault that aren't hidden.
    EXPECT_EQ(run("list_notes", {}), ok(QStringLiteral("Alias.md\nInbox.md\nProjects/\nWork/")));
    // Entries keep the name the folder was asked for by, Work, and not that of the folder it links
    // to.
    EXPECT_EQ(run("list_notes", { { QStringLiteral("folder"), QStringLiteral("Work") } }),
              ok(QStringLiteral("Work/Old/\nWork/Plan.md")));

    // The path is checked before the other arguments.
    for (const char* tool : { "create_note", "append_to_note", "replace_in_note" })
        EXPECT_EQ(run(tool, path(QStringLiteral("../Out"))), refused(outside)) << tool;

    // The search walks neither links nor hidden folders.
    const Reply found = run("search_notes", { { QStringLiteral("query"), "secret" } });
    // The link Secret.md matches the query by name, so an empty result shows that links are
    // skipped for names too. Finding nothing is a success, not a refusal.
    EXPECT_EQ(found, ok(utf8("No notes match “secret”.")));
}

TEST_F(ObsidianVaultTest, SpecialFilesAreNeverReadOrWaitedOn)
{
    // Opening a pipe to read normally blocks until something opens it to write, so a tool that
    // opened this one would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/Pipe.md")).constData(), 0600), 0);
    EXPECT_EQ(run("read_note", path(QStringLiteral("Pipe"))), refused(utf8("There's no note at Pipe.md.")));
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Pipe"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("There's no note at Pipe.md.")));
    // A pipe isn't a note to read, yet it still takes up the name.
    EXPECT_EQ(run("create_note", path(QStringLiteral("Pipe"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("There's already a note at Pipe.md.")));
    // Only the flag is checked, since the point is that the search comes back at all.
    EXPECT_TRUE(run("search_notes", { { QStringLiteral("query"), "pipe" } }).ok);
    EXPECT_EQ(run("list_notes", {}), ok(QStringLiteral("Inbox.md\nProjects/")));
}

TEST_F(ObsidianVaultTest, CreatesNotesAndMissingFolders)
{
    // Neither Daily nor 2025 exists yet, so both levels have to be made.
    EXPECT_EQ(run("create_note", path(QStringLiteral("Daily/2025/Today"), { { QStringLiteral("content"), "# Today" } })),
              ok(QStringLiteral("Created Daily/2025/Today.md.")));
    EXPECT_EQ(contents(root + QStringLiteral("/Daily/2025/Today.md")), "# Today");
    EXPECT_EQ(run("create_note", path(QStringLiteral("Daily/2025/Today"), { { QStringLiteral("content"), "again" } })),
              refused(utf8("There's already a note at Daily/2025/Today.md.")));
    EXPECT_EQ(contents(root + QStringLiteral("/Daily/2025/Today.md")), "# Today");
    EXPECT_EQ(run("create_note", path(QStringLiteral("New"))), refused(utf8("Give the note's content.")));
    EXPECT_EQ(run("create_note", path(QStringLiteral("New"), { { QStringLiteral("content"), 3 } })), refused(utf8("Give the note's content.")));
    // Inbox.md is a file and can't hold a child. Only the flag is compared, which leaves the
    // wording of the refusal open.
    EXPECT_FALSE(run("create_note", path(QStringLiteral("Inbox.md/Child"), { { QStringLiteral("content"), "x" } })).ok);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(root + QStringLiteral("/Daily/2025")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { QStringLiteral("Today.md") });
}

TEST_F(ObsidianVaultTest, AppendsAndReplaces)
{
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Inbox"), { { QStringLiteral("content"), "call ann" } })),
              ok(QStringLiteral("Added to Inbox.md.")));
    EXPECT_EQ(contents(root + QStringLiteral("/Inbox.md")), "buy milk\nthe plan is simple\ncall ann");
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Nope"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("There's no note at Nope.md.")));
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Inbox"))), refused(utf8("Give the note's content.")));

    // Takes JSON values instead of strings so that the calls below can pass numbers too.
    const auto replace = [&](JSONValue find, JSONValue with) {
        return run("replace_in_note", path(QStringLiteral("Projects/Plan"), { { QStringLiteral("find"), find }, { QStringLiteral("replace"), with } }));
    };
    // The text must occur exactly once. Case counts here, unlike in the search: "# Plan" isn't
    // among the three.
    EXPECT_EQ(replace("plan", "x"), refused(utf8("That text appears 3 times.")));
    EXPECT_EQ(replace("zebra", "x"), refused(utf8("That text isn't in the note.")));
    EXPECT_EQ(replace("", "x"), refused(utf8("Give the text to find.")));
    EXPECT_EQ(replace(7, "x"), refused(utf8("Give the text to find.")));
    // A replacement that isn't a string acts as empty text, so the words go and their line stays
    // behind, blank.
    EXPECT_EQ(replace("ship the plan", 4), ok(QStringLiteral("Replaced the text in Projects/Plan.md.")));
    EXPECT_EQ(contents(root + QStringLiteral("/Projects/Plan.md")), "# Plan\n\nplan b\nplan c\n");

    // Saving the decoded text would put U+FFFD in place of the bad byte for good, so the edit is
    // refused and the bytes stay as they were.
    write(QStringLiteral("Binary.md"), "a\xff");
    EXPECT_EQ(run("append_to_note", path(QStringLiteral("Binary"), { { QStringLiteral("content"), "x" } })),
              refused(utf8("That note isn't UTF-8 text, so it can't be changed.")));
    EXPECT_EQ(contents(root + QStringLiteral("/Binary.md")), "a\xff");

    // The note keeps its permissions.
    ASSERT_TRUE(QFile::setPermissions(root + QStringLiteral("/Inbox.md"), QFile::ReadOwner | QFile::WriteOwner));
    // The edit has to come after the permissions are set, since a save that swaps in a new file
    // could lose them.
    EXPECT_TRUE(run("append_to_note", path(QStringLiteral("Inbox"), { { QStringLiteral("content"), "more" } })).ok);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(root + QStringLiteral("/Inbox.md")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ObsidianVaultTest, SearchesNamesFirstThenText)
{
    // The query is trimmed. Plan.md comes before Inbox.md because its name matches, and it shows
    // two matching lines although "plan b" and "plan c" match as well.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), " plan " } }),
              ok(QStringLiteral("Projects/Plan.md\n  # Plan\n  ship the plan\n\nInbox.md\n  the plan is simple")));
    // The limit applies after ranking, so the note that matches by name is the one kept.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "plan" }, { QStringLiteral("limit"), 1 } }),
              ok(QStringLiteral("Projects/Plan.md\n  # Plan\n  ship the plan")));
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "  " } }), refused(utf8("Give something to search for.")));
    EXPECT_EQ(run("search_notes", {}), refused(utf8("Give something to search for.")));

    // Without time to read, notes take part by name alone.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "plan" } }, { std::chrono::milliseconds(0) }),
              ok(QStringLiteral("Projects/Plan.md")));

    // Notes over the size limit are searched by name only.
    write(QStringLiteral("Big.md"), QByteArray(1024 * 1024, 'a') + "milk");
    // Big.md is 1,048,580 bytes long with "milk" at its very end, and its name doesn't match, so
    // it is missing from the result.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "milk" } }), ok(QStringLiteral("Inbox.md\n  buy milk")));

    // The walk stops after its visit limit.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "nothing" } }, { std::chrono::milliseconds(10000), 1 }),
              ok(utf8("No notes match “nothing”.")));
    // The same query with the default limits finds the note, so the empty result above came from
    // the visit limit.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "nothing" } }),
              ok(QStringLiteral("Projects/Old/Archive.md\n  nothing")));

    // The notes searched are the first 5,000 by path, not by walk order: the
    // top folder's many notes come first in the walk but last by path.
    for (int index = 0; index < 5000; ++index)
        write(QStringLiteral("z%1.md").arg(index), "z");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a")));
    write(QStringLiteral("a/x.md"), "needle");
    // The vault now holds more than 5,000 notes. By path a/x.md sorts ahead of the z notes, so it
    // must survive the cut.
    EXPECT_EQ(run("search_notes", { { QStringLiteral("query"), "needle" } }), ok(QStringLiteral("a/x.md\n  needle")));
}
