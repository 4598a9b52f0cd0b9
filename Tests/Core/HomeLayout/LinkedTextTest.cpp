/*
 * Tests how web addresses are found in message text and how that text becomes HTML. The finder
 * returns positions in the original text, and the HTML keeps everything outside the links as
 * escaped text.
 */
#include "Core/HomeLayout/LinkedText.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(LinkedTextTest, FindsOnlyWebAddressesAndLeavesTheirPunctuationOut)
{
    // The closing full stop and bracket stay outside the link, and the scheme may be in capitals.
    // A scheme with no host, or one glued to a letter before it, gives no link, while Arabic
    // letters may be part of an address.
    const struct {
        QString text;
        QStringList links;
    } cases[] = {
        { QStringLiteral("no address here"), {} },
        { QStringLiteral("see https://example.com/a?b=1."), { QStringLiteral("https://example.com/a?b=1") } },
        { QStringLiteral("(HTTP://Example.com) and http://x.org/y"), { QStringLiteral("HTTP://Example.com"), QStringLiteral("http://x.org/y") } },
        { QStringLiteral("mail me@example.com or ftp://example.com or https://"), {} },
        { QStringLiteral("glued xhttps://example.com"), {} },
        { QStringLiteral("مرحبا https://example.com/ا نص"), { QStringLiteral("https://example.com/ا") } },
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const auto& link : LinkedText::links(c.text)) {
            // Cutting by start and length compares the text as typed, not as QUrl might rewrite
            // it.
            found.append(c.text.mid(link.start, link.length));
            EXPECT_TRUE(link.url.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0
                || link.url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0);
        }
        EXPECT_EQ(found, c.links) << c.text.toStdString();
    }
}

TEST(LinkedTextTest, HtmlEscapesEveryCharacterAndAnchorsEachLink)
{
    EXPECT_EQ(LinkedText::html(QStringLiteral("<b>&\"x\"</b>\nnext"), QStringLiteral("#9CC3FF")),
        QStringLiteral("<span style=\"white-space:pre-wrap\">&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;<br>next</span>"));
    // The "<" ends the address, and "&" is escaped both in the href and in the visible label.
    EXPECT_EQ(LinkedText::html(QStringLiteral("go https://a.io/?q=1&r=2<x> now"), QStringLiteral("#1B4FB8")),
        QStringLiteral("<span style=\"white-space:pre-wrap\">go <a href=\"https://a.io/?q=1&amp;r=2\" style=\"color:#1B4FB8;text-decoration:underline\">"
                       "https://a.io/?q=1&amp;r=2</a>&lt;x&gt; now</span>"));
}

TEST(LinkedTextTest, LongTextWithoutSpacesIsScannedOnce)
{
    // Restarting the search at each letter of such a run would take time growing with its square.
    // The link starts at 50,001, after 50,000 letters and a space.
    const QString line = QString(50'000, u'a') + QStringLiteral(" https://example.com");
    ASSERT_EQ(LinkedText::links(line).size(), 1);
    EXPECT_EQ(LinkedText::links(line).front().start, 50'001);
}

} // namespace
} // namespace velkin
