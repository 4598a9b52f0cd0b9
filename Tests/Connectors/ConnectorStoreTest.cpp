/*
 * Checks what ConnectorStore holds in memory, in its JSON file and in the secrets it is given. The
 * fixture supplies a temporary folder and an in-memory set of secrets, the tests feed drafts in
 * through add, update and merged, and runAsync waits for the store's tasks. Results are read back
 * three ways: from the store, from the raw bytes of the file, and from a second store opened on
 * the same path, which stands for a restart. Because that second store reads the file when it is
 * built, it has to be made after the changes it should see.
 */
#include "Connectors/ConnectorStore.h"

#include "Connectors/InMemoryConnectorSecrets.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/UuidText.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace velkin {
namespace {

// The text an environment line carries in place of a value that is already stored. The tests join
// it to a name, as in "A=" + mask, to mean that A keeps its old value.
const QString mask = CustomConnectorDraft::mask.toString();

// An empty apiKey stands for "no new key", not for "delete the key": with the same server,
// merged() then keeps the old one.
CustomConnectorDraft urlDraft(QString name, QString url, QString apiKey = {})
{
    return { .name = std::move(name), .isCommand = false, .url = std::move(url), .apiKey = std::move(apiKey) };
}

// The environment is one text with a NAME=value pair on each line, so several variables are joined
// with a newline.
CustomConnectorDraft commandDraft(QString name, QString command, QString environment = {})
{
    return { .name = std::move(name), .isCommand = true, .command = std::move(command), .environment = std::move(environment) };
}

// Gives equal values on each call, so a test can save one result and compare what comes back with
// another.
OAuthState signedIn()
{
    return { OAuthClient { .clientID = QStringLiteral("client"), .port = 1234,
                 .authorizationEndpoint = QUrl(QStringLiteral("https://auth.example/authorize")),
                 .tokenEndpoint = QUrl(QStringLiteral("https://auth.example/token")),
                 .resource = QStringLiteral("https://mcp.example/") },
        OAuthTokens { QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt } };
}

class ConnectorStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(ConnectorStore::fileName.toString()); }

    // A file that cannot be opened reads as empty. A check that the file does not contain
    // something therefore passes for a missing file too, so pair it with one that needs the file
    // to be there.
    QByteArray file() const
    {
        QFile stored(path());
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }

    // Replaces the whole file, since WriteOnly truncates it. A failed ASSERT_TRUE leaves just this
    // helper; the test that called it goes on.
    void write(const QByteArray& bytes) const
    {
        QFile stored(path());
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(bytes);
    }

    // Adds under a fresh id and hands back what the store made of the draft. A refusal is recorded
    // as a failure and gives an empty connector, so the test runs on; ASSERT_TRUE could not be
    // used here, because it needs a function that returns void.
    CustomConnector add(ConnectorStore& store, CustomConnectorDraft draft)
    {
        const auto added = runAsync(store.add(std::move(draft), QUuid::createUuid()));
        EXPECT_TRUE(added);
        return added.value_or(CustomConnector {});
    }

    QTemporaryDir folder;
    // Shared by the stores a test opens, so a reopened store finds the secrets that the first one
    // saved.
    InMemoryConnectorSecrets secrets;
};

// What an edit keeps of a connector's secrets: the key and sign-in of the
// same server, the masked values of a command, and nothing of a server the
// connector no longer points at.
TEST_F(ConnectorStoreTest, AnEditKeepsOnlyTheSecretsThatStillBelong)
{
    const ConnectorSecretValues signedInWithKey { .apiKey = QStringLiteral("old-key"), .oauth = signedIn() };
    const ConnectorSecretValues signedInOnly { .oauth = signedIn() };
    // Each row goes straight to merged(), without a store or a file; the name is there to identify
    // a failing row.
    const struct {
        const char* name;
        CustomConnectorDraft draft;
        ConnectorSecretValues old;
        // Decides about the key and the sign-in of a server. Environment values do not depend on
        // it: the row with masked lines passes false and still keeps A.
        bool sameServer;
        ConnectorSecretValues expected;
    } cases[] = {
        { "same address, no new key: the key stays, its sign-in goes", urlDraft({}, {}), signedInWithKey, true,
            { .apiKey = QStringLiteral("old-key") } },
        { "same address, no key at all: the sign-in stays", urlDraft({}, {}), signedInOnly, true, signedInOnly },
        { "new address: both go", urlDraft({}, {}), signedInWithKey, false, {} },
        { "new key: the sign-in goes", urlDraft({}, {}, QStringLiteral("  new-key \n")), signedInOnly, true,
            { .apiKey = QStringLiteral("new-key") } },
        { "now a command: key and sign-in go", commandDraft({}, QStringLiteral("run")), signedInWithKey, true, {} },
        { "masked lines keep their values, new ones replace",
            commandDraft({}, QStringLiteral("run"), QStringLiteral("A=") + mask + QStringLiteral("\nB=new\nC=") + mask),
            { .environment = { { QStringLiteral("A"), QStringLiteral("a") }, { QStringLiteral("B"), QStringLiteral("b") } } },
            false, { .environment = { { QStringLiteral("A"), QStringLiteral("a") }, { QStringLiteral("B"), QStringLiteral("new") } } } },
        { "a later masked line of a name set before removes it",
            commandDraft({}, QStringLiteral("run"), QStringLiteral("A=x\nA=") + mask), {}, false, {} },
        { "a bad line leaves nothing", commandDraft({}, QStringLiteral("run"), QStringLiteral("1A=x")),
            { .environment = { { QStringLiteral("A"), QStringLiteral("a") } } }, false, {} },
    };
    // Traced for the masked row: the old values are A=a and B=b, and the draft has A masked, B=new
    // and C masked. A keeps a, B becomes new, and C is absent from the result because there was no
    // old value to keep.
    for (const auto& test : cases)
        EXPECT_EQ(ConnectorStore::merged(test.draft, test.old, test.sameServer), test.expected) << test.name;
}

TEST_F(ConnectorStoreTest, TheFileHoldsNoSecretAndFollowsEveryChange)
{
    ConnectorStore store(path(), secrets);
    const CustomConnector remote = add(store, urlDraft(QStringLiteral(" Notes "), QStringLiteral("https://notes.example/mcp"),
        QStringLiteral("sk-secret-key")));
    // "Notes!" and " Notes " both come down to the base slug mcp_notes, which is what forces the
    // number on the second. OTHER is masked although a new connector has nothing stored yet.
    const CustomConnector local = add(store, commandDraft(QStringLiteral("Notes!"), QStringLiteral("  npx notes  "),
        QStringLiteral("TOKEN=env-secret-value\nOTHER=") + mask));

    EXPECT_EQ(remote.name, QStringLiteral("Notes"));
    EXPECT_TRUE(remote.hasAPIKey);
    EXPECT_EQ(remote.slug, QStringLiteral("mcp_notes"));
    EXPECT_EQ(local.slug, QStringLiteral("mcp_notes_2")) << "names with the same base slug are numbered";
    // The command line is trimmed, and the record lists the variable names in the order of the
    // draft's lines, without their values.
    EXPECT_EQ(local.kind, (CustomConnector::Kind { CustomConnector::Command {
        QStringLiteral("npx notes"), { QStringLiteral("TOKEN"), QStringLiteral("OTHER") } } }));
    EXPECT_EQ(runAsync(store.secrets(local.id)).environment,
        (QMap<QString, QString> { { QStringLiteral("TOKEN"), QStringLiteral("env-secret-value") } }))
        << "a masked line without a stored value is listed but has no value";

    // The raw bytes are searched, not the parsed document, so a secret would be found wherever in
    // the file it had ended up.
    QByteArray saved = file();
    EXPECT_FALSE(saved.contains("sk-secret-key"));
    EXPECT_FALSE(saved.contains("env-secret-value"));
    EXPECT_FALSE(saved.contains("obsidian"));
    EXPECT_TRUE(saved.contains("\n")) << "pretty-printed";
    const JSONValue document = JSONText::read(saved);
    EXPECT_EQ(document.member(u"connectors")->array()->size(), 2u);

    // Renaming keeps the slug; the vault comes and goes as one key.
    ASSERT_TRUE(runAsync(store.update(remote.id, urlDraft(QStringLiteral("Renamed"), QStringLiteral("https://notes.example/mcp")))));
    // The slug was made from the first name and is not derived again from "Renamed". The update's
    // draft also carried no key, so the stored one has to survive it.
    EXPECT_EQ(store.connectors().front().slug, QStringLiteral("mcp_notes"));
    EXPECT_TRUE(store.connectors().front().hasAPIKey) << "the key of the same server stays";
    store.setObsidianPath(QStringLiteral("/home/me/Vault"));
    EXPECT_EQ(JSONText::read(file()).member(u"obsidian")->member(u"path")->string(), QStringLiteral("/home/me/Vault"));
    // Clearing the path takes the member out of the file; it does not leave an empty one, which
    // would make the file count as damaged on the next read.
    store.setObsidianPath(std::nullopt);
    EXPECT_FALSE(file().contains("obsidian"));

    // A new store reads back what the old one wrote.
    ConnectorStore reopened(path(), secrets);
    EXPECT_EQ(reopened.connectors(), store.connectors());
}

// A connector added while the disk is full stays in the store; the file
// keeps the connectors it held, which a restart reads whole, and the next
// change saves them all.
TEST_F(ConnectorStoreTest, AConnectorAddedWhileTheDiskIsFullIsSavedWithTheNextChange)
{
    std::optional<SmallDisk> disk;
    // Without a small disk the test has to return here, before disk is dereferenced below.
    if (!SmallDisk::mountOrSkip(disk))
        return;
    const QString onDisk = disk->filePath(ConnectorStore::fileName.toString());
    ConnectorStore store(onDisk, secrets);
    // Saved while there is still room, so that the file holds one whole record which the failing
    // write must leave intact.
    add(store, urlDraft(QStringLiteral("Notes"), QStringLiteral("https://notes.example/mcp")));
    disk->fill();
    // The add itself still succeeds on the full disk; what reports the trouble is
    // saves().isFailing().
    add(store, commandDraft(QStringLiteral("Files"), QStringLiteral("npx files")));
    EXPECT_EQ(store.connectors().size(), 2);
    EXPECT_TRUE(store.saves().isFailing());
    // Opening a store is what would set a damaged file aside, so this restart has to come before
    // the check for a .corrupt file.
    EXPECT_EQ(ConnectorStore(onDisk, secrets).connectors().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(onDisk + QStringLiteral(".corrupt")));

    disk->makeRoom();
    // A change that has nothing to do with connectors is enough, because a save writes the whole
    // state and so brings "Files" along.
    store.setObsidianPath(QStringLiteral("/home/me/Vault"));
    EXPECT_FALSE(store.saves().isFailing());
    EXPECT_EQ(ConnectorStore(onDisk, secrets).connectors(), store.connectors());
}

TEST_F(ConnectorStoreTest, DraftsThatMakeNoConnectorChangeNothing)
{
    ConnectorStore store(path(), secrets);
    const CustomConnector kept = add(store, urlDraft(QStringLiteral("Kept"), QStringLiteral("https://kept.example")));
    const QByteArray before = file();
    // Refused are addresses with a file or javascript scheme, plain http to a private network
    // address, a command that is blank once trimmed, an environment with a malformed name, and a
    // value with a null character in it. One bad line refuses the whole draft, even beside a line
    // that could be read.
    for (const CustomConnectorDraft& draft : {
             urlDraft(QStringLiteral("A"), QStringLiteral("file:///etc/passwd")),
             urlDraft(QStringLiteral("A"), QStringLiteral("javascript:alert(1)")),
             urlDraft(QStringLiteral("A"), QStringLiteral("http://192.168.1.5/mcp")),
             commandDraft(QStringLiteral("A"), QStringLiteral("   ")),
             commandDraft(QStringLiteral("A"), QStringLiteral("run"), QStringLiteral("A=B=C\nNOT A NAME=x")),
             commandDraft(QStringLiteral("A"), QStringLiteral("run"), QStringLiteral("A=a") + QChar(u'\0') + QStringLiteral("b")),
         }) {
        EXPECT_FALSE(runAsync(store.add(draft, QUuid::createUuid())));
        // The same draft is tried on an existing connector as well, since a refused update must
        // leave the old record as it was.
        EXPECT_FALSE(runAsync(store.update(kept.id, draft)));
    }
    // The draft is valid here and the id is not: update does not create a connector for an unknown
    // id.
    EXPECT_FALSE(runAsync(store.update(QUuid::createUuid(), urlDraft(QStringLiteral("B"), QStringLiteral("https://b.example")))));
    EXPECT_EQ(store.connectors().size(), 1);
    EXPECT_EQ(file(), before);
}

TEST_F(ConnectorStoreTest, RemovingAndSigningInTouchOnlyTheirOwnPart)
{
    ConnectorStore store(path(), secrets);
    const CustomConnector remote = add(store, urlDraft(QStringLiteral("Remote"), QStringLiteral("https://remote.example"),
        QStringLiteral("key")));
    // Saving a sign-in leaves the stored key in place, unlike an edit, where merged() drops one
    // for the other.
    runAsync(store.saveOAuth(signedIn(), remote.id));
    // The parentheses around the expected value are needed, because the macro would otherwise
    // split its argument at the comma between the braces.
    EXPECT_EQ(runAsync(store.secrets(remote.id)), (ConnectorSecretValues { .apiKey = QStringLiteral("key"), .oauth = signedIn() }));
    runAsync(store.saveOAuth(std::nullopt, remote.id));
    EXPECT_EQ(runAsync(store.secrets(remote.id)), ConnectorSecretValues { .apiKey = QStringLiteral("key") });

    // An id no connector has still loses its secrets, and the file is
    // written again.
    const QUuid stray = QUuid::createUuid();
    // Written past the store, which gives secrets under an id that has no record.
    runAsync(secrets.write({ .apiKey = QStringLiteral("left over") }, stray));
    // With the file gone, its existence after the remove proves that the remove wrote it.
    QFile::remove(path());
    runAsync(store.remove(stray));
    EXPECT_FALSE(secrets.holds(stray));
    EXPECT_TRUE(QFile::exists(path()));

    runAsync(store.remove(remote.id));
    EXPECT_TRUE(store.connectors().isEmpty());
    EXPECT_FALSE(secrets.holds(remote.id));
}

// A record that cannot be read costs neither itself nor the others: the
// file is kept under another name and the readable records stay.
// The tool names each server listed last sit in a member of their own, which
// an older program passes over: the records are as they were without them.
TEST_F(ConnectorStoreTest, TheToolNamesListedLastAreKeptBesideTheRecords)
{
    ConnectorStore store(path(), secrets);
    const CustomConnector github = add(store, commandDraft(QStringLiteral("GitHub"), QStringLiteral("run")));
    const CustomConnector issues = add(store, commandDraft(QStringLiteral("GitHub Issues"), QStringLiteral("run2")));
    // Taken as a value before any tool names are set, both to compare with later and because the
    // parsed document is a temporary that ends with this statement.
    const JSONValue records = *JSONText::read(file()).member(u"connectors");
    store.setToolNames(github.id, { QStringLiteral("issues_list") });
    store.setToolNames(issues.id, { QStringLiteral("list"), QStringLiteral("get") });
    store.setToolNames(QUuid::createUuid(), { QStringLiteral("stray") });

    const JSONValue saved = JSONText::read(file());
    EXPECT_EQ(*saved.member(u"connectors"), records);
    // The two members are connectors and toolNames.
    EXPECT_EQ(saved.object()->size(), 2u) << file().toStdString();
    EXPECT_FALSE(file().contains("stray")) << "names of no stored connector";
    ConnectorStore reopened(path(), secrets);
    EXPECT_EQ(reopened.toolNames(issues.id), (QStringList { QStringLiteral("list"), QStringLiteral("get") }));
    runAsync(reopened.remove(github.id));
    // Removing a connector takes its tool names out of the file too, so they cannot outlive its
    // record.
    EXPECT_FALSE(file().contains("issues_list"));

    // Names that do not read are forgotten; the file is not set aside for them.
    JSONValue::Object odd = *JSONText::read(file()).object();
    // One entry has a key that is not an id and is dropped whole. The other belongs to a stored
    // connector and mixes a name with a number: "list" is kept and 7 is left out.
    odd.insert_or_assign(QStringLiteral("toolNames"), JSONValue::object({
        { QStringLiteral("not an id"), JSONValue::array({ "x" }) },
        { UuidText::format(issues.id), JSONValue::array({ "list", 7 }) },
    }));
    write(JSONText::write(odd));
    ConnectorStore lenient(path(), secrets);
    EXPECT_EQ(lenient.connectors().size(), 1);
    EXPECT_EQ(lenient.toolNames(issues.id), QStringList { QStringLiteral("list") });
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".corrupt")));
}

TEST_F(ConnectorStoreTest, ADamagedFileIsSetAsideAndItsReadableRecordsKept)
{
    // A valid record that each row starts with, so a row's fault lies in what follows it.
    const QByteArray good = R"({"id":"6B29FC40-CA47-1067-B31D-00DD010662DA","name":"Good","slug":"mcp_good",
        "kind":{"command":{"line":"run","environmentNames":[]}},"hasAPIKey":false})";
    const struct {
        const char* name;
        QByteArray contents;
        // How many records should survive. The last row keeps none, because its array and object
        // are not closed and so not even the good record can be read.
        qsizetype kept;
    } cases[] = {
        { "a record without hasAPIKey", "{\"connectors\":[" + good + R"(,{"id":"6B29FC40-CA47-1067-B31D-00DD010662DB",
            "name":"Bad","slug":"mcp_bad","kind":{"command":{"line":"x","environmentNames":[]}}}]})", 1 },
        { "an address no server may be reached at", "{\"connectors\":[" + good + R"(,{"id":"6B29FC40-CA47-1067-B31D-00DD010662DC",
            "name":"Bad","slug":"mcp_bad","kind":{"url":{"_0":"file:///etc/passwd"}},"hasAPIKey":false}]})", 1 },
        { "a vault entry without a path", "{\"connectors\":[" + good + R"(],"obsidian":{}})", 1 },
        { "not JSON", "{\"connectors\":[" + good, 0 },
    };
    for (const auto& test : cases) {
        // Each row needs an empty folder, or a .corrupt file left by the row before could pass for
        // its own.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        write(test.contents);

        // Building the store does all the work: it reads the file, sets it aside and saves the
        // readable records.
        ConnectorStore store(path(), secrets);

        EXPECT_EQ(store.connectors().size(), test.kept) << test.name;
        QFile aside(path() + QStringLiteral(".corrupt"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << test.name;
        // The copy set aside is the original byte for byte, so whatever could not be read can
        // still be recovered by hand.
        EXPECT_EQ(aside.readAll(), test.contents) << test.name;
        // What was kept is on disk again at once, not only in memory.
        EXPECT_EQ(ConnectorStore(path(), secrets).connectors(), store.connectors()) << test.name;
    }
}

} // namespace
} // namespace velkin
