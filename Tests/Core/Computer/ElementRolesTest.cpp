#include "Core/Computer/ElementRoles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velkin;

namespace {

struct Node {
    QString role = QStringLiteral("AXButton");
    std::optional<QString> subrole;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> placeholder;
    std::optional<QString> value;
    QRectF frame { 110, 220, 30, 40 };
};

const ScreenshotGeometry geometry(QRectF(100, 200, 640, 400));

std::optional<ComputerElement> element(const Node& node, bool isEnabled = true)
{
    return ElementRoles::element(7, node.role, node.subrole, node.title, node.description, node.placeholder, node.value,
        node.frame, geometry, isEnabled);
}

} // namespace

TEST(ElementRolesTest, RoleNames)
{
    struct Case {
        const char16_t* role;
        std::optional<QString> subrole;
        std::optional<QString> name;
    };
    const Case cases[] = {
        { u"AXTextField", QStringLiteral("AXSecureTextField"), QStringLiteral("secure text field") },
        { u"AXTextField", QStringLiteral("AXSearchField"), QStringLiteral("search field") },
        { u"AXTextField", std::nullopt, QStringLiteral("text field") },
        { u"AXTextField", QStringLiteral("AXOther"), QStringLiteral("text field") },
        { u"AXRadioButton", QStringLiteral("AXTabButton"), QStringLiteral("tab") },
        { u"AXRadioButton", std::nullopt, QStringLiteral("radio button") },
        { u"AXButton", QStringLiteral("AXCloseButton"), QStringLiteral("button") },
        { u"AXIncrementor", std::nullopt, QStringLiteral("stepper") },
        { u"AXMenuBarItem", std::nullopt, QStringLiteral("menu") },
        { u"AXStaticText", std::nullopt, QStringLiteral("text") },
        { u"axbutton", std::nullopt, std::nullopt },
        { u"AXGroup", std::nullopt, std::nullopt },
        { u"AXImage", std::nullopt, std::nullopt },
        { u"AXWindow", std::nullopt, std::nullopt },
    };
    for (const auto& [role, subrole, name] : cases)
        EXPECT_EQ(ElementRoles::name(QString::fromUtf16(role), subrole), name) << QString::fromUtf16(role).toStdString();
}

TEST(ElementRolesTest, UnusableRectanglesAreNotListed)
{
    const double nan = std::nan("");
    for (const QRectF frame : { QRectF(0, 0, 0.5, 10), QRectF(0, 0, 10, 0.5), QRectF(1'000'001, 0, 10, 10),
             QRectF(nan, 0, 10, 10), QRectF(0, 0, 10, INFINITY) }) {
        Node node;
        node.title = QStringLiteral("OK");
        node.frame = frame;
        EXPECT_EQ(element(node), std::nullopt);
    }
}

TEST(ElementRolesTest, LabelsValuesAndPixels)
{
    Node field;
    field.role = QStringLiteral("AXTextField");
    field.description = QStringLiteral("   ");
    field.placeholder = QStringLiteral("Search");
    field.value = QStringLiteral("  two\n  words ");
    const auto searchField = element(field);
    ASSERT_TRUE(searchField);
    EXPECT_EQ(searchField->label, QStringLiteral("Search"));
    EXPECT_EQ(searchField->value, QStringLiteral("two words"));
    EXPECT_EQ(searchField->frame, QRectF(20, 40, 60, 80)); // scale 2
    EXPECT_EQ(searchField->screenFrame, field.frame);
    EXPECT_EQ(searchField->index, 7);

    Node secure = field;
    secure.subrole = QStringLiteral("AXSecureTextField");
    const auto password = element(secure, false);
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->isSecure);
    EXPECT_FALSE(password->isEnabled);
    EXPECT_EQ(password->value, std::nullopt);

    Node button;
    button.value = QStringLiteral("shown nowhere");
    const auto bare = element(button);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->label, QString());
    EXPECT_EQ(bare->value, std::nullopt);

    Node text;
    text.role = QStringLiteral("AXStaticText");
    text.title = QString();
    text.value = QStringLiteral("Hello\tthere");
    const auto staticText = element(text);
    ASSERT_TRUE(staticText);
    EXPECT_EQ(staticText->label, QStringLiteral("Hello there"));
    EXPECT_EQ(staticText->value, std::nullopt);

    Node emptyText;
    emptyText.role = QStringLiteral("AXStaticText");
    EXPECT_EQ(element(emptyText), std::nullopt);
    Node emptyRow;
    emptyRow.role = QStringLiteral("AXRow");
    emptyRow.value = QStringLiteral("rows show no value");
    EXPECT_EQ(element(emptyRow), std::nullopt);
}

TEST(ElementRolesTest, LabelsAndValuesAreCutAtEightyCharacters)
{
    Node node;
    node.role = QStringLiteral("AXTextArea");
    node.title = QString(81, u'a');
    node.value = QString(80, u'b');
    const auto cut = element(node);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->label, QString(79, u'a') + u'\u2026');
    EXPECT_EQ(cut->value, QString(80, u'b'));

    // Characters, not UTF-16 units: 80 flags stay whole.
    QString flags;
    for (int i = 0; i < 80; ++i)
        flags += QStringLiteral("\U0001F1EB\U0001F1F7");
    node.title = flags;
    EXPECT_EQ(element(node)->label, flags);
}
