#include "Core/Computer/ComputerTools.h"
#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Action = ComputerAction;
using Result = std::variant<ComputerTools::Call, ComputerToolError>;

Result decode(const char16_t* tool, const char* arguments)
{
    return ComputerTools::decode(QString::fromUtf16(tool), *JSONText::read(arguments).object());
}

template<typename Case>
Result action(Case value)
{
    return ComputerTools::Call { Action { std::move(value) } };
}

Result refused(const char* message)
{
    return ComputerToolError { QString::fromUtf8(message) };
}

ClickTarget element(qint64 number)
{
    return { ClickTarget::Element { number } };
}

ClickTarget point(qint64 x, qint64 y)
{
    return { ClickTarget::Point { x, y } };
}

const QString mail = QStringLiteral("Mail");

} // namespace

TEST(ComputerToolsTest, DecodesLenientlyAndRefusesWithOneSentence)
{
    struct Case {
        const char16_t* tool;
        const char* arguments;
        Result expected;
    };
    const Case cases[] = {
        { u"list_apps", R"({"app": 5, "x": "y"})", ComputerTools::Call { ComputerTools::ListApps {} } },

        { u"get_app_state", R"({"app": "  Mail \n"})", action(Action::Read { mail, std::nullopt }) },
        { u"get_app_state", R"({"app": "Mail", "window": ""})", action(Action::Read { mail, std::nullopt }) },
        { u"get_app_state", R"({"app": "Mail", "window": " Inbox "})", action(Action::Read { mail, QStringLiteral("Inbox") }) },
        { u"get_app_state", R"({"app": "   "})", refused("get_app_state needs app.") },
        { u"get_app_state", R"({"app": 3})", refused("get_app_state needs app.") },

        { u"click", R"({"app": "Mail", "element": 4, "clicks": 0})", action(Action::Click { mail, element(4), 1, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": 4, "clicks": 7})", action(Action::Click { mail, element(4), 3, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": 4, "clicks": 2.5})", action(Action::Click { mail, element(4), 3, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": 4, "clicks": " 2"})", action(Action::Click { mail, element(4), 2, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": 4, "clicks": true})", action(Action::Click { mail, element(4), 1, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": "4", "button": "RIGHT"})", action(Action::Click { mail, element(4), 1, MouseButton::Right }) },
        { u"click", R"({"app": "Mail", "element": 4, "x": 10, "y": 20})", action(Action::Click { mail, element(4), 1, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "element": "four", "x": 10, "y": "20"})", action(Action::Click { mail, point(10, 20), 1, MouseButton::Left }) },
        { u"click", R"({"app": "Mail", "x": 10})", refused("click needs element, or x and y.") },
        { u"click", R"({"app": "Mail", "element": 1, "button": "middle"})", refused("button is left or right.") },
        { u"click", R"({"button": "middle"})", refused("click needs app.") },
        { u"click", R"({"app": "Mail", "button": "middle"})", refused("click needs element, or x and y.") },

        { u"type_text", R"({"app": "Mail", "text": " "})", action(Action::Type { mail, std::nullopt, QStringLiteral(" ") }) },
        { u"type_text", R"({"app": "Mail", "text": "a\nb ", "element": 3})", action(Action::Type { mail, 3, QStringLiteral("a\nb ") }) },
        { u"type_text", R"({"app": "Mail", "text": ""})", refused("type_text needs text.") },
        { u"type_text", R"({"app": "Mail", "text": 12})", refused("type_text needs text.") },
        { u"type_text", R"({"text": "x"})", refused("type_text needs app.") },

        { u"set_value", R"({"app": "Mail", "element": 2, "value": ""})", action(Action::SetValue { mail, 2, QString() }) },
        { u"set_value", R"({"app": "Mail", "value": "x"})", refused("set_value needs element and value.") },
        { u"set_value", R"({"app": "Mail", "element": 2, "value": null})", refused("set_value needs element and value.") },

        { u"press_key", R"({"app": "Mail", "keys": "cmd+return"})",
            action(Action::Key { mail, *KeyCombo::parse(u"cmd+return") }) },
        { u"press_key", R"({"app": "Mail", "keys": "  hyper+x \n"})", refused("I don't know the keys \"hyper+x\".") },
        { u"press_key", R"({"app": "Mail"})", refused("press_key needs keys, like ctrl+return.") },
        { u"press_key", R"({"keys": "a"})", refused("press_key needs app.") },

        { u"scroll", R"({"app": "Mail", "direction": "Up", "pages": -3})", action(Action::Scroll { mail, std::nullopt, ScrollDirection::Up, 1 }) },
        { u"scroll", R"({"app": "Mail", "direction": "down", "pages": 25, "element": 9})",
            action(Action::Scroll { mail, element(9), ScrollDirection::Down, 10 }) },
        { u"scroll", R"({"app": "Mail", "direction": "left", "x": 1, "y": 2})", action(Action::Scroll { mail, point(1, 2), ScrollDirection::Left, 1 }) },
        { u"scroll", R"({"app": "Mail", "direction": "sideways"})", refused("scroll needs direction: up, down, left or right.") },
        { u"scroll", R"({"app": "Mail"})", refused("scroll needs direction: up, down, left or right.") },
        { u"scroll", R"({"direction": "up"})", refused("scroll needs app.") },

        { u"open_app", R"({"app": "Mail"})", action(Action::OpenApp { mail }) },
        { u"open_app", R"({})", refused("open_app needs app.") },

        { u"open_url", R"({"url": " https://example.com/a "})", action(Action::OpenURL { QUrl(QStringLiteral("https://example.com/a")), std::nullopt }) },
        { u"open_url", R"({"url": "ftp://example.com", "app": "Mail"})", action(Action::OpenURL { QUrl(QStringLiteral("ftp://example.com")), mail }) },
        { u"open_url", R"({"url": "https://example.com/a b"})", refused("open_url needs a url.") },
        { u"open_url", R"({"url": "example.com"})", refused("open_url needs a url.") },
        { u"open_url", R"({"app": "Mail"})", refused("open_url needs a url.") },

        { u"Click", R"({"app": "Mail", "element": 1})", refused("There's no tool called Click.") },
        { u"", R"({})", refused("There's no tool called .") },
    };
    for (const auto& [tool, arguments, expected] : cases) {
        const Result result = decode(tool, arguments);
        EXPECT_TRUE(result == expected) << QString::fromUtf16(tool).toStdString() << " " << arguments;
        if (const auto* error = std::get_if<ComputerToolError>(&result); error && result != expected)
            ADD_FAILURE() << "refused with: " << error->message.toStdString();
    }
}

TEST(ComputerToolsTest, DefinitionsAndSchemas)
{
    const QStringList expected { QStringLiteral("list_apps"), QStringLiteral("get_app_state"), QStringLiteral("click"),
        QStringLiteral("type_text"), QStringLiteral("set_value"), QStringLiteral("press_key"), QStringLiteral("scroll"),
        QStringLiteral("open_app"), QStringLiteral("open_url") };
    EXPECT_EQ(ComputerTools::names(), expected);
    ASSERT_EQ(ComputerTools::definitions().size(), 9);

    EXPECT_EQ(JSONText::write(ComputerTools::definitions()[0].json()),
        QByteArray(R"({"description":"List the apps running on the user's computer, frontmost first.",)"
                   R"("inputSchema":{"properties":{},"required":[],"type":"object"},"name":"list_apps"})"));
    EXPECT_EQ(JSONText::write(ComputerTools::definitions()[2].inputSchema),
        QByteArray(R"({"properties":{"app":{"description":"The app's name, like Mail, or its bundle id.","type":"string"},)"
                   R"("button":{"enum":["left","right"],"type":"string"},)"
                   R"("clicks":{"description":"1, 2 or 3. Default 1.","type":"integer"},)"
                   R"("element":{"description":"An element's number from the latest get_app_state.","type":"integer"},)"
                   R"("x":{"description":"Screenshot pixels from the left.","type":"integer"},)"
                   R"("y":{"description":"Screenshot pixels from the top.","type":"integer"}},)"
                   R"("required":["app"],"type":"object"})"));
    const JSONValue* required = ComputerTools::definitions()[4].inputSchema.member(u"required");
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(*required, JSONValue::array({ "app", "element", "value" }));
    EXPECT_EQ(*ComputerTools::definitions()[8].inputSchema.member(u"required"), JSONValue::array({ "url" }));
}
