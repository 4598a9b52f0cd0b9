#include "Core/AppGuides/AppGuideFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkin {
namespace {

const char* const twoGuides = R"(@guide lightroom-classic
name: Adobe Lightroom Classic
aliases: Lightroom Classic | Lightroom
bundleIDs: com.adobe.LightroomClassicCC7 | com.adobe.lightroomCC
sites:
titleMarks:
buddyOnly: false
summary: Adobe Lightroom Classic, a photo catalogue: import, develop and export.

## Layout
Panels, left and right.

## Common tasks
- Import: ⌘⇧I

@guide shopify
name: Shopify, Inc.
aliases:
bundleIDs:
sites: admin.shopify.com | *.myshopify.com/admin
titleMarks: Shopify
buddyOnly: true
summary: The Shopify admin for running an online store: orders.

## Layout
One line.


)";

QList<AppGuide> parsed(const QString& text)
{
    return AppGuideFile::parse(text.toUtf8(), QStringLiteral("test.txt"));
}

// The error's message, or a note that the file was accepted.
QString failure(const QByteArray& bytes)
{
    try {
        AppGuideFile::parse(bytes, QStringLiteral("test.txt"));
    } catch (const AppGuideFileError& error) {
        return error.message();
    }
    return QStringLiteral("(accepted)");
}

TEST(AppGuideFile, ReadsEveryFieldOfEveryGuideInOrder)
{
    const QList<AppGuide> guides = parsed(QString::fromUtf8(twoGuides));
    ASSERT_EQ(guides.size(), 2);
    EXPECT_EQ(guides[0],
        (AppGuide{
            .id = QStringLiteral("lightroom-classic"),
            .name = QStringLiteral("Adobe Lightroom Classic"),
            .aliases = {QStringLiteral("Lightroom Classic"), QStringLiteral("Lightroom")},
            .bundleIDs = {QStringLiteral("com.adobe.LightroomClassicCC7"), QStringLiteral("com.adobe.lightroomCC")},
            .summary = QStringLiteral("Adobe Lightroom Classic, a photo catalogue: import, develop and export."),
            .body = QString::fromUtf8("## Layout\nPanels, left and right.\n\n## Common tasks\n- Import: ⌘⇧I"),
        }));
    // Commas stay inside one item; trailing blank lines leave the body.
    EXPECT_EQ(guides[1].name, QStringLiteral("Shopify, Inc."));
    EXPECT_TRUE(guides[1].aliases.isEmpty());
    EXPECT_EQ(guides[1].sites, (QList{SitePattern(u"admin.shopify.com"), SitePattern(u"*.myshopify.com/admin")}));
    EXPECT_EQ(guides[1].titleMarks, QStringList{QStringLiteral("Shopify")});
    EXPECT_TRUE(guides[1].buddyOnly);
    EXPECT_EQ(guides[1].body, QStringLiteral("## Layout\nOne line."));
    // A file without a final line break reads the same.
    EXPECT_EQ(parsed(QString::fromUtf8(twoGuides).trimmed()), guides);
}

TEST(AppGuideFile, RejectsAnythingOffTheFormatNamingFileLineAndProblem)
{
    const QString good = QString::fromUtf8(twoGuides);
    const auto replaced = [&](const char* from, const char* to) {
        QString text = good;
        text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        return text;
    };
    const struct {
        QString text;
        const char* message;
    } cases[] = {
        {QString(), "test.txt, line 1: the file holds no guide"},
        {QStringLiteral("\n") + good, "test.txt, line 1: expected \"@guide <id>\""},
        {replaced("@guide shopify", "@guide Shopify"), "test.txt, line 16: expected \"@guide <id>\""},
        {replaced("@guide shopify", "@guide shop_ify"), "line 16: expected \"@guide <id>\""},
        {replaced("@guide shopify", "@gide shopify"), "line 16: expected \"@guide <id>\""},
        {replaced("aliases: Lightroom", "alias: Lightroom"), "line 3: expected the header line \"aliases:\", found"},
        {replaced("sites:\ntitleMarks:\n", "titleMarks:\nsites:\n"), "line 5: expected the header line \"sites:\""},
        {replaced("name: Adobe Lightroom Classic", "name:"), "line 2: \"name\" is empty"},
        {replaced("name: Adobe", "name:  Adobe"), "line 2: \"name:\" must be followed by one space"},
        {replaced("name: Adobe", "name:Adobe"), "line 2: \"name:\" must be followed by one space"},
        {replaced("Lightroom Classic | Lightroom", "Lightroom Classic, Lightroom |"), "line 3: the list \"aliases\""},
        {replaced("Lightroom Classic | Lightroom", "Lightroom Classic|Lightroom"), "line 3: the list \"aliases\""},
        {replaced("Classic | Lightroom", "Classic |  Lightroom"), "line 3: the list \"aliases\""},
        {replaced("admin.shopify.com |", "Admin.Shopify.com |"), "line 20: the site \"Admin.Shopify.com\""},
        {replaced("*.myshopify.com/admin", "*.myshopify.com/admin/"), "line 20: the site"},
        {replaced("*.myshopify.com/admin", "shop.*.com"), "line 20: the site"},
        {replaced("*.myshopify.com/admin", "https://x.com"), "line 20: the site"},
        {replaced("buddyOnly: true", "buddyOnly: yes"), "line 22: \"buddyOnly\" must be \"true\" or \"false\""},
        {replaced("export.\n\n## Layout", "export.\n## Layout"), "line 9: expected one blank line after the header"},
        {replaced("export.\n\n## Layout", "export.\n\n\n## Layout"), "line 10: the body of \"lightroom-classic\""},
        {replaced("orders.\n\n## Layout\nOne line.", "orders.\n\n"), "line 25: the guide \"shopify\" has no body"},
        {replaced("buddyOnly: true", "@guide x\nbuddyOnly: true"),
            "line 22: expected the header line \"buddyOnly:\", but the guide ends here"},
        {replaced("Panels, left", "Panels,\r left"), "line 11: the line holds a carriage return"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(failure(c.text.toUtf8()).toStdString(), ::testing::HasSubstr(c.message)) << c.text.toStdString();

    QByteArray invalid = good.toUtf8();
    invalid.replace("One line.", "One \xff line.");
    EXPECT_EQ(failure(invalid), QStringLiteral("test.txt, line 26: the line is not valid UTF-8"));
}

} // namespace
} // namespace velkin
