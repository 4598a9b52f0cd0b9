#include "Core/Integrations/CustomConnectorDraft.h"

#include "TestSupport/Utf8.h"

#include <gtest/gtest.h>

using velkin::CustomConnector;
using velkin::CustomConnectorDraft;
using Field = CustomConnectorDraft::Field;
using Line = CustomConnectorDraft::EnvironmentLine;
using Environment = CustomConnectorDraft::Environment;

namespace {

CustomConnectorDraft addressDraft(const char* name, const char* url)
{
    CustomConnectorDraft draft;
    draft.name = utf8(name);
    draft.url = utf8(url);
    return draft;
}

CustomConnectorDraft commandDraft(const char* name, const char* command, const char* environment = "")
{
    CustomConnectorDraft draft;
    draft.name = utf8(name);
    draft.isCommand = true;
    draft.command = utf8(command);
    draft.environment = utf8(environment);
    return draft;
}

Environment lines(QList<Line> lines)
{
    return { Environment::Lines { std::move(lines) } };
}

Environment bad(qsizetype line)
{
    return { Environment::Bad { line } };
}

} // namespace

TEST(CustomConnectorDraftTest, ValidatesNamesAddressesCommandsAndEnvironments)
{
    const QStringList saved { QStringLiteral("GitHub"), QStringLiteral(" Notes\n") };
    const QString name = QStringLiteral("Give it a name.");
    const QString tooLong = QStringLiteral("Keep the name to 40 characters.");
    const QString duplicate = QStringLiteral("You already have a connector called that.");
    const QString address = QStringLiteral("Enter an https:// address.");
    const QString command = QStringLiteral("Enter a command.");
    const std::string forty(40, 'n');
    const std::string fortyOne(41, 'n');
    const std::string fortyAccented = [] {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "e\xcc\x81"; // e and a combining acute: one character each
        return text;
    }();

    struct Case {
        CustomConnectorDraft draft;
        QMap<Field, QString> expected;
    };
    const Case cases[] = {
        // Names.
        { addressDraft("Docs", "https://docs.example.com/mcp"), {} },
        { addressDraft(" \t\n", "https://a.example"), { { Field::Name, name } } },
        { addressDraft(forty.c_str(), "https://a.example"), {} },
        { addressDraft(fortyAccented.c_str(), "https://a.example"), {} },
        { addressDraft(fortyOne.c_str(), "https://a.example"), { { Field::Name, tooLong } } },
        { addressDraft("  github ", "https://a.example"), { { Field::Name, duplicate } } },
        { addressDraft("NOTES", "https://a.example"), { { Field::Name, duplicate } } },
        // Addresses.
        { addressDraft("A", "  https://a.example:8443/mcp?x=1  "), {} },
        { addressDraft("A", "HTTPS://A.EXAMPLE"), {} },
        { addressDraft("A", "http://localhost:3000/mcp"), {} },
        { addressDraft("A", "http://LOCALHOST"), {} },
        { addressDraft("A", "http://127.0.0.1:9/"), {} },
        { addressDraft("A", "http://example.com"), { { Field::Url, address } } },
        { addressDraft("A", "http://[::1]:3000"), { { Field::Url, address } } },
        { addressDraft("A", "http://127.0.0.2"), { { Field::Url, address } } },
        { addressDraft("A", "ftp://a.example"), { { Field::Url, address } } },
        { addressDraft("A", "https:///path-only"), { { Field::Url, address } } },
        { addressDraft("A", "a.example/mcp"), { { Field::Url, address } } },
        { addressDraft("A", "https://a b.example"), { { Field::Url, address } } },
        { addressDraft("A", ""), { { Field::Url, address } } },
        { addressDraft("", "javascript:alert(1)"), { { Field::Name, name }, { Field::Url, address } } },
        // Commands and environments; the address is not looked at.
        { commandDraft("Files", "npx -y @scope/server \"$HOME\"; rm -rf /", "TOKEN=abc\n_X1=1"), {} },
        { commandDraft("Files", " \n ", "A=1\n\nb c"),
          { { Field::Command, command }, { Field::Environment, QStringLiteral("Line 3 isn't NAME=value.") } } },
        { commandDraft("Files", "x", "FOO =1"), { { Field::Environment, QStringLiteral("Line 1 isn't NAME=value.") } } },
        { commandDraft("Files", "x", "1A=1"), { { Field::Environment, QStringLiteral("Line 1 isn't NAME=value.") } } },
        { commandDraft("Files", "x", "OK=1\r\n=1"), { { Field::Environment, QStringLiteral("Line 3 isn't NAME=value.") } } },
        { commandDraft("Files", "x", "ÄPFEL=1"), { { Field::Environment, QStringLiteral("Line 1 isn't NAME=value.") } } },
    };
    for (const auto& c : cases) {
        auto draft = c.draft;
        draft.url = c.draft.isCommand ? QStringLiteral("not an address") : c.draft.url;
        EXPECT_EQ(draft.errors(saved), c.expected) << draft.name.toStdString() << " | " << draft.url.toStdString()
                                                   << " | " << draft.environment.toStdString();
    }
}

TEST(CustomConnectorDraftTest, ReadsEnvironmentLines)
{
    const QString mask = CustomConnectorDraft::mask.toString();
    const std::pair<QString, Environment> cases[] = {
        { QString(), lines({}) },
        { QStringLiteral("TOKEN="), lines({ { QStringLiteral("TOKEN"), QString() } }) },
        { QStringLiteral("TOKEN=") + mask, lines({ { QStringLiteral("TOKEN"), std::nullopt } }) },
        { QStringLiteral("TOKEN= ") + mask, lines({ { QStringLiteral("TOKEN"), QStringLiteral(" ") + mask } }) },
        { QStringLiteral("  A=b=c \t\u2028\u2029 B=x"), lines({ { QStringLiteral("A"), QStringLiteral("b=c") }, { QStringLiteral("B"), QStringLiteral("x") } }) },
        { QStringLiteral("A=1\n\nb c"), bad(3) },
        { QStringLiteral("A=1\r\nb c"), bad(3) },
        { QStringLiteral("=1"), bad(1) },
        // A NUL would cut the value short in the command's environment.
        { QStringLiteral("A=1\nB=x") + QChar(u'\0') + QStringLiteral("y"), bad(2) },
    };
    for (const auto& [text, expected] : cases) {
        CustomConnectorDraft draft;
        draft.environment = text;
        EXPECT_EQ(draft.environmentLines(), expected) << text.toStdString();
    }
}

TEST(CustomConnectorDraftTest, EditingShowsNoSecrets)
{
    const CustomConnector command { QUuid::createUuid(), QStringLiteral("Files"), QStringLiteral("mcp_files"),
                                    CustomConnector::Command { QStringLiteral("uvx files"), { QStringLiteral("A"), QStringLiteral("B") } }, true };
    const auto draft = CustomConnectorDraft::editing(command);
    const QString mask = CustomConnectorDraft::mask.toString();
    EXPECT_TRUE(draft.isCommand);
    EXPECT_EQ(draft.name, u"Files");
    EXPECT_EQ(draft.command, u"uvx files");
    EXPECT_EQ(draft.environment, QStringLiteral("A=") + mask + QStringLiteral("\nB=") + mask);
    EXPECT_EQ(draft.apiKey, u"");
    EXPECT_EQ(draft.environmentLines(), lines({ { QStringLiteral("A"), std::nullopt }, { QStringLiteral("B"), std::nullopt } }));

    const CustomConnector address { QUuid::createUuid(), QStringLiteral("Docs"), QStringLiteral("mcp_docs"),
                                    CustomConnector::Url { QUrl(QStringLiteral("https://docs.example.com/mcp")) }, true };
    const auto addressDraft = CustomConnectorDraft::editing(address);
    EXPECT_FALSE(addressDraft.isCommand);
    EXPECT_EQ(addressDraft.url, u"https://docs.example.com/mcp");
    EXPECT_EQ(addressDraft.apiKey, u"");
    EXPECT_EQ(addressDraft.parsedURL(), QUrl(QStringLiteral("https://docs.example.com/mcp")));
}
