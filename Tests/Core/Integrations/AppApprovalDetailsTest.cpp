/*
 * Checks which arguments of an action are picked as labelled rows for approval, and how their
 * values become text. `details` takes rows from groups of well-known keys first, then fills up
 * with the other keys in sorted order, and adds one row for further recipients. `flattened` turns
 * a single JSON value into text, and long texts are clipped to one line.
 */
#include "Core/Integrations/AppApprovalDetails.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::AppActionDetail;
using velkin::JSONValue;
namespace AppApprovalDetails = velkin::AppApprovalDetails;
namespace JSONText = velkin::JSONText;

namespace {

QList<AppActionDetail> details(const char* json)
{
    return AppApprovalDetails::details(*JSONText::read(QByteArray(json)).object());
}

QList<AppActionDetail> rows(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    QList<AppActionDetail> result;
    for (const auto& [label, value] : pairs)
        result.append({ QString::fromUtf8(label), value });
    return result;
}

QString text(const char* value)
{
    return QString::fromUtf8(value);
}

} // namespace

TEST(AppApprovalDetailsTest, ChoosesRowsByGroupsThenSortedKeys)
{
    // The limit of three covers group and sorted rows together: recipients, name and channel fill
    // it, so `content` and `zeta` are left out. "Also To" comes on top as a fourth row, listing
    // cc, bcc and extra in that order whatever the order of the input. Null values are skipped,
    // and a blank `cc` makes no row, though a blank `subject` does.
    const std::pair<const char*, QList<AppActionDetail>> cases[] = {
        // The group's first present key is used; the others come back among the sorted keys.
        { R"({"to": "a", "recipients": ["b"], "subject": "S"})",
          rows({ { "To", text("a") }, { "Subject", text("S") }, { "Recipients", text("b") } }) },
        { R"({"to": null, "recipient_email": "e"})", rows({ { "Recipient Email", text("e") } }) },
        { R"({"cc": "x", "bcc": null})", rows({ { "Also To", text("cc x") } }) },
        { R"({"cc": "   "})", rows({}) },
        { R"({})", rows({}) },
        // Groups in order, and never more than three rows from them.
        { R"({"content": "c", "channel_id": "C1", "name": "n", "recipients": "r", "zeta": 1})",
          rows({ { "Recipients", text("r") }, { "Name", text("n") }, { "Channel Id", text("C1") } }) },
        // A present group key makes a row even when its text is empty.
        { R"({"subject": " \n ", "b": 2})", rows({ { "Subject", text("") }, { "B", text("2") } }) },
        { R"({"e": 5, "d": 4, "c": 3, "b": 2, "a": 1})",
          rows({ { "A", text("1") }, { "B", text("2") }, { "C", text("3") } }) },
        { R"({"e": 5, "d": 4, "c": 3, "b": 2, "a": null, "cc": ["x@y", "z@w"], "extra_recipients": "q", "bcc": "p"})",
          rows({ { "B", text("2") }, { "C", text("3") }, { "D", text("4") }, { "Also To", text("cc x@y, z@w; bcc p; extra q") } }) },
        // Titles of keys.
        { R"({"threadTS": "1", "__a__b": "2", "channel": "#general"})",
          rows({ { "Channel", text("#general") }, { "A B", text("2") }, { "ThreadTS", text("1") } }) },
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(details(arguments), expected) << arguments;
}

TEST(AppApprovalDetailsTest, FlattensValues)
{
    // Whole numbers lose their fraction and the sign of zero, and print in full as far as 64-bit
    // integers go; 1e300 is beyond that and keeps its exponent. Nested lists run together into
    // one, while an object stays compact JSON with sorted keys.
    const std::pair<const char*, const char*> cases[] = {
        { R"("text")", "text" },
        { "3", "3" },
        { "3.0", "3" },
        { "-0.0", "0" },
        { "2.5", "2.5" },
        { "1e300", "1e+300" },
        { "1e18", "1000000000000000000" },
        { "-9223372036854775808", "-9223372036854775808" },
        { "true", "true" },
        { R"([1, "a", [2, 3], null])", "1, a, 2, 3, null" },
        { R"({"b": 1, "a": "x/y"})", R"({"a":"x/y","b":1})" },
        { "null", "null" },
    };
    for (const auto& [json, expected] : cases)
        EXPECT_EQ(AppApprovalDetails::flattened(JSONText::read(QByteArray(json))), QString::fromUtf8(expected)) << json;
}

TEST(AppApprovalDetailsTest, ClipsLongValuesOnOneLine)
{
    QString body;
    // Each line is 8 characters with its break, so the body has 160 plus 60. It is cut to 80
    // including the ellipsis, and the breaks turn into spaces.
    for (int i = 0; i < 20; ++i)
        body += QStringLiteral("line %1\n").arg(i, 2, 10, QLatin1Char('0'));
    const auto found = AppApprovalDetails::details({ { QStringLiteral("body"), body + QString(60, u'x') } });
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].value.size(), 80);
    EXPECT_TRUE(found[0].value.startsWith(u"line 00 line 01 "));
    EXPECT_TRUE(found[0].value.endsWith(QString::fromUtf8("…")));

    // Exactly 80 characters still fit, so nothing is cut and no ellipsis is added.
    const auto exact = AppApprovalDetails::details({ { QStringLiteral("body"), QString(80, u'y') } });
    EXPECT_EQ(exact[0].value, QString(80, u'y'));

    // The row for further recipients has more room: 3 characters of "cc ", 156 of the value and
    // the ellipsis make 160.
    const auto also = AppApprovalDetails::details({ { QStringLiteral("cc"), QString(300, u'c') } });
    EXPECT_EQ(also[0].value, QStringLiteral("cc ") + QString(156, u'c') + QString::fromUtf8("…"));
}
