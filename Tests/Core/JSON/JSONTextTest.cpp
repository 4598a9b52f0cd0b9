/*
 * Checks the JSON reader and writer: what is accepted, which value results, which bytes are
 * written and where a fault is reported. The parts are held against each other as well as against
 * fixed results: written text must read back equal, and an array read in pieces must give the same
 * elements and the same error as one read whole. Both directions report refusal by throwing
 * JSONError. The last test changes string values inside the text itself, leaving the bytes around
 * them alone.
 */
#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using velkin::JSONError;
using velkin::JSONValue;
namespace JSONText = velkin::JSONText;

TEST(JSONTextTest, ReadsEveryKindAndScalarsAtTheTop)
{
    EXPECT_EQ(JSONText::read("1"), JSONValue(1.0));
    EXPECT_EQ(JSONText::read("true"), JSONValue(true));
    EXPECT_EQ(JSONText::read("\"1\""), JSONValue("1"));
    EXPECT_EQ(JSONText::read("null"), JSONValue(nullptr));
    EXPECT_EQ(JSONText::read(" {\"a\" : [1, -2.5e2, \"\\u00e9\\ud83d\\ude00\\/\"], \"b\":{}} "),
        JSONValue::object({
            { QStringLiteral("a"), JSONValue::array({ 1, -250.0, QString::fromUtf8("é😀/") }) },
            { QStringLiteral("b"), JSONValue::Object {} },
        }));
}

TEST(JSONTextTest, RefusesWhatIsNotStrictJSON)
{
    const char* const bad[] = {
        "",
        "   ",
        "{\"a\":1,}",
        "[1,]",
        "01",
        "1.",
        ".5",
        "+1",
        "NaN",
        "1e999",
        "tru",
        "nul",
        "'a'",
        "\"unterminated",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "{\"a\" 1}",
        "{1:2}",
        "[1] [2]",
        "// comment\n1",
    };
    for (const char* text : bad)
        EXPECT_THROW(JSONText::read(text), JSONError) << text;
}

TEST(JSONTextTest, RefusesInvalidUtf8AndDeepNesting)
{
    // C3 opens a two-byte character but the quote follows it; FF and FE below never occur in
    // UTF-8.
    EXPECT_THROW(JSONText::read(QByteArray("\"\xC3\"")), JSONError);
    EXPECT_THROW(JSONText::read(QByteArray("\"\xFF\xFE\"")), JSONError);
    // Nesting this deep has to end in an error, where a recursive reader without a depth limit
    // could run out of stack.
    EXPECT_THROW(JSONText::read(QByteArray(100000, '[')), JSONError);
}

TEST(JSONTextTest, ErrorsNameTheByteOffset)
{
    // Offsets count from zero. In "[true, flase]" the f at byte 7 still fits "false", so the fault
    // is the l at byte 8; "[nul" runs out at byte 4, just past its last letter.
    const struct {
        const char* text;
        const char16_t* message;
    } cases[] {
        { "[1, 2,, 3]", u"Invalid JSON at byte 6: expected a value." },
        // A literal names the byte where it goes wrong, or the end.
        { "[true, flase]", u"Invalid JSON at byte 8: unknown literal." },
        { "[nul", u"Invalid JSON at byte 4: unknown literal." },
    };
    for (const auto& c : cases) {
        try {
            JSONText::read(c.text);
            // Without this line a read that wrongly succeeds would skip the catch block and the
            // case would pass.
            ADD_FAILURE() << "read accepted " << c.text;
        } catch (const JSONError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf16(c.message)) << c.text;
        }
    }
}

TEST(JSONTextTest, WritesNumbersAsIntegersWhenWholeAndShortestOtherwise)
{
    struct Case {
        double number;
        const char* text;
    };
    // Negative zero loses its sign. 1e18 fits a signed 64-bit integer and is written digit by
    // digit, while 1e19 is beyond that range and takes the exponent form.
    const Case cases[] = {
        { 3.0, "3" },
        { 3.5, "3.5" },
        { -0.0, "0" },
        { 9007199254740992.0, "9007199254740992" },
        { 1e18, "1000000000000000000" },
        { 1e19, "1e+19" },
        { 1e300, "1e+300" },
        { 0.1, "0.1" },
        { -2.25, "-2.25" },
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(JSONText::write(number), QByteArray(text)) << number;
    // JSON has no form for NaN or infinity, so writing throws, also when the number sits inside an
    // array.
    EXPECT_THROW(JSONText::write(std::nan("")), JSONError);
    EXPECT_THROW(JSONText::write(JSONValue::array({ INFINITY })), JSONError);
}

TEST(JSONTextTest, WritesCompactSortedKeysAndEscapesAsAsked)
{
    const auto value = JSONValue::object({
        { QStringLiteral("b"), QStringLiteral("a/b \"q\" \\ \n\t\x01 é") },
        { QStringLiteral("a"), JSONValue::array({ true, nullptr }) },
    });
    EXPECT_EQ(JSONText::write(value), QByteArray("{\"a\":[true,null],\"b\":\"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"}"));
    EXPECT_EQ(JSONText::write(JSONValue("a/b"), { .escapeSlashes = true }), QByteArray("\"a\\/b\""));
    EXPECT_EQ(JSONText::write(value, { .pretty = true }),
        QByteArray("{\n  \"a\" : [\n    true,\n    null\n  ],\n  \"b\" : \"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"\n}"));
}

TEST(JSONTextTest, WhatIsWrittenReadsBackEqual)
{
    // 9.2e18 lies just below the largest signed 64-bit integer, near the point where the written
    // form of whole numbers changes.
    const auto value = JSONValue::object({
        { QStringLiteral("nested"), JSONValue::object({ { QStringLiteral("x"), JSONValue::array({}) } }) },
        { QStringLiteral("unicode"), QString::fromUtf8("日本語 😀 \u2028") },
        { QStringLiteral("number"), -1234.5678 },
        { QStringLiteral("big"), 9.2e18 },
    });
    for (const bool pretty : { false, true })
        EXPECT_EQ(JSONText::read(JSONText::write(value, { .escapeSlashes = pretty, .pretty = pretty })), value);
}

TEST(JSONTextTest, ALeadingByteOrderMarkIsTextLikeAnyOther)
{
    // Qt's UTF-8 decoding drops a byte order mark at the start of its input, so a reader that
    // leaned on it would lose these characters.
    const QString texts[] = {
        QStringView(u"\uFEFFhi").toString(),
        QStringView(u"\uFEFF").toString(),
        QStringView(u"\uFEFF\uFEFF").toString(),
        QStringView(u"a\uFEFF").toString(),
        QStringView(u"\uFEFFé\n😀").toString(),
    };
    for (const QString& text : texts) {
        // The text serves as member name and as value, since both must keep the mark.
        const auto value = JSONValue::object({ { text, JSONValue::array({ text, QStringLiteral("x") + text }) } });
        for (const bool pretty : { false, true })
            EXPECT_EQ(JSONText::read(JSONText::write(value, { .pretty = pretty })), value) << text.toStdString();
    }
    EXPECT_EQ(JSONText::read("\"\xEF\xBB\xBFhi\""), JSONValue(QStringView(u"\uFEFFhi")));
    // The mark comes right after an escape, where a reader that decodes plain stretches one by one
    // may start a new one.
    EXPECT_EQ(JSONText::read("\"\\n\xEF\xBB\xBFhi\""), JSONValue(QStringView(u"\n\uFEFFhi")));
    EXPECT_EQ(JSONText::read("\"\\ufeffhi\""), JSONValue(QStringView(u"\uFEFFhi")));
}

// The reader decodes UTF-8 itself; it must accept and refuse exactly what
// Qt's strict decoder does.
TEST(JSONTextTest, DecodesUtf8AsStrictlyAsQt)
{
    const char* const sequences[] = {
        "\xF0\x9F\x98\x80", // 😀
        "\xEF\xBF\xBE", // a noncharacter is still a character
        "\xF4\x8F\xBF\xBF", // the last code point
        "\xC2\x80\xDF\xBF\xE0\xA0\x80",
        "\xC0\x80", // overlong
        "\xE0\x80\xAF", // overlong
        "\xED\xA0\x80", // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xE2\x82", // cut short before the quote
        "\x80", // a lone continuation byte
        "\xF8\x88\x80\x80\x80",
    };
    for (const char* bytes : sequences) {
        // An x follows the sequence here and in the decoder's input, so a sequence cut short, such
        // as E2 82, meets an ordinary character in both.
        const QByteArray document = '"' + QByteArray(bytes) + "x\"";
        // Qt's result decides what is expected, so the table needs no verdict for each row.
        const auto expected = velkin::Text::fromStrictUtf8(QByteArray(bytes) + 'x');
        if (expected)
            EXPECT_EQ(JSONText::read(document), JSONValue(*expected)) << document.toHex().constData();
        else
            EXPECT_THROW(JSONText::read(document), JSONError) << document.toHex().constData();
    }
}

TEST(JSONTextTest, NumbersTooSmallForADoubleReadAsZeroAndTooLargeOnesAreRefused)
{
    // The last exponent does not even fit a 64-bit integer, so it must be handled without
    // overflowing.
    for (const char* text : { "1e-400", "123.456e-500", "0.000001e-330", "1e-99999999999999999999" })
        EXPECT_EQ(JSONText::read(text), JSONValue(0.0)) << text;
    // Minus zero equals zero in a comparison; signbit is what shows that the sign was kept.
    EXPECT_TRUE(std::signbit(*JSONText::read("-1e-400").number()));
    // The smallest positive double must not be taken for an underflow.
    EXPECT_EQ(JSONText::read("5e-324"), JSONValue(5e-324));
    // "0.001e312" is 1e309, above the double limit of about 1.8e308 although its digits look
    // small.
    for (const char* text : { "1e400", "-1e400", "0.001e312", "1e99999999999999999999" })
        EXPECT_THROW(JSONText::read(text), JSONError) << text;
}

TEST(JSONTextTest, ARepeatedMemberKeepsItsLastValueInAnyOrder)
{
    EXPECT_EQ(JSONText::read("{\"a\":1,\"a\":2}"), JSONValue::object({ { QStringLiteral("a"), 2 } }));
    EXPECT_EQ(JSONText::read("{\"b\":1,\"a\":2,\"b\":3}"),
        JSONValue::object({ { QStringLiteral("a"), 2 }, { QStringLiteral("b"), 3 } }));

    // Large enough to be searched by halves, written in descending order.
    QByteArray text = "{";
    QByteArray sorted = "{";
    for (int i = 29; i >= 0; --i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    // k15 has already been written as a number among the others; this later value has to replace
    // it.
    text += "\"k15\":\"last\"}";
    QList<int> order;
    for (int i = 0; i < 30; ++i)
        order.append(i);
    // The writer orders names as text, so k10 comes before k2 and a numeric order would give the
    // wrong expectation.
    std::sort(order.begin(), order.end(), [](int a, int b) { return QByteArray::number(a) < QByteArray::number(b); });
    for (const int i : order)
        sorted += "\"k" + QByteArray::number(i) + "\":" + (i == 15 ? QByteArray("\"last\"") : QByteArray::number(i)) + ",";
    // Turns the comma left by the loop into the closing brace.
    sorted.back() = '}';
    const JSONValue read = JSONText::read(text);
    EXPECT_EQ(JSONText::write(read), sorted);
    ASSERT_NE(read.member(u"k15"), nullptr);
    EXPECT_EQ(*read.member(u"k15"), JSONValue("last"));
    EXPECT_EQ(*read.member(u"k0"), JSONValue(0));
}

TEST(JSONTextTest, ReadsAnArrayOneElementAtATime)
{
    QList<JSONValue> elements;
    const auto collect = [&elements](JSONValue element) { elements.append(std::move(element)); };
    JSONText::readArray(" [1, {\"a\":[true]}, \"x\"] ", collect);
    EXPECT_EQ(elements, (QList<JSONValue> { 1, JSONValue::object({ { QStringLiteral("a"), JSONValue::array({ true }) } }), "x" }));

    elements.clear();
    JSONText::readArray("[]", collect);
    EXPECT_TRUE(elements.isEmpty());

    // Only a single, complete array is accepted: other top-level values, an unclosed array and
    // text after the end all throw.
    for (const char* bad : { "{}", "1", "", "[1,]", "[1] 2", "[1" })
        EXPECT_THROW(JSONText::readArray(bad, collect), JSONError) << bad;
}

// Read piece by piece, an array reads as it does whole, wherever the pieces
// end: inside a number, a literal, a name, an escape or a character of
// several bytes. A fault is found at the same byte, and an element cut short
// by a piece's end is not handed on before it is whole.
TEST(JSONTextTest, ReadsAnArrayPieceByPieceAsItReadsWhole)
{
    // Several of the reader's pieces long, with names that recur in them.
    QByteArray large = "[";
    // Fifty names take turns, and the whole comes to well over a megabyte.
    for (int record = 0; record < 40000; ++record)
        large += QByteArray(record ? "," : "") + R"({"id":)" + QByteArray::number(record) + R"(,"name)"
            + QByteArray::number(record % 50) + R"(":"text of record )" + QByteArray::number(record) + R"("})";
    large += "]";
    const QByteArray documents[] {
        R"( [12345, -0.25e-3, true, null, "caf\u00e9 \"é€😀\"", {"name":"a","list":[1,[2,{}]],"n":678}, [], 9] )",
        "[]",
        "[1, 2,, 3]",
        "[true, flase]",
        "[\"\xff\"]",
        "[1] 2",
        "[{\"a\":1}",
        "[12",
        large,
    };
    // Returns the elements handed over before a fault together with its message, which is empty on
    // success, so broken documents are compared on both.
    const auto readWhole = [](const QByteArray& document) {
        QList<JSONValue> elements;
        try {
            JSONText::readArray(document, [&elements](const JSONValue& element) { elements.append(element); });
        } catch (const JSONError& error) {
            return std::pair(elements, error.message());
        }
        return std::pair(elements, QString());
    };
    // With this size the supplier fills whatever room the reader offers.
    const qsizetype wholePieces = std::numeric_limits<qsizetype>::max();
    for (const QByteArray& document : documents) {
        const auto whole = readWhole(document);
        const bool isLarge = document.size() > 1000;
        for (const qsizetype piece : std::initializer_list<qsizetype> { 1, 2, 3, 7, wholePieces }) {
            // Tiny pieces would mean a huge number of calls for the large document, so it runs
            // with full ones alone.
            if (isLarge && piece != wholePieces)
                continue;
            QList<JSONValue> elements;
            QString fault;
            qsizetype position = 0;
            // Copies no more than the reader has room for and returns the count; once the document
            // is used up that count is zero, which marks the end.
            const auto more = [&](char* into, qsizetype most) {
                const qsizetype size = std::min({ piece, most, document.size() - position });
                std::copy_n(document.constData() + position, size, into);
                position += size;
                return size;
            };
            try {
                JSONText::readArray(more, [&elements](const JSONValue& element) { elements.append(element); });
            } catch (const JSONError& error) {
                fault = error.message();
            }
            EXPECT_EQ(elements, whole.first) << document.left(80).constData() << " in pieces of " << piece;
            EXPECT_EQ(fault, whole.second) << document.left(80).constData() << " in pieces of " << piece;
        }
    }
}

// Each element is read over the one before it: whatever that one held, it
// reads as it does alone, and what the consumer kept of the one before stays
// as it was.
TEST(JSONTextTest, ReadsEachElementOverTheLastAsItReadsAlone)
{
    const QList<QByteArray> elements {
        R"({"id":"A1","role":"user","text":"one","n":1,"list":[1,2,3],"work":{"x":true}})",
        // The same shape with other values: strings of other lengths.
        R"({"id":"B22","role":"assistant","text":"two","n":2,"list":[4,5,6],"work":{"x":false}})",
        // Fewer members, shorter and longer arrays, a kind changed at each place.
        R"({"id":7,"role":["user"],"text":{"a":"b"},"list":[]})",
        R"({"id":"C","list":[[1],{"k":"v"},"s",null,true,2.5,[]],"role":"user","text":"three"})",
        // Names in another order, a repeated one (the last wins), one new.
        R"({"text":"4","role":"r","text":"four","zz":1,"id":"D"})",
        // Names spelt with escapes, or like another name cut short.
        R"({"\u0069d":"E","rol":"x","role\"":"y","t\u00e9xt":"é","":0})",
        R"({"id":"F","role":"user","text":"five","n":1,"list":[1,2,3],"work":{"x":true}})",
        R"({})",
        R"("a string")",
        R"([{"id":"G"},{"id":"H","role":"user"}])",
        R"({"id":"I","role":"user"})",
    };
    QByteArray document = "[";
    for (const QByteArray& element : elements)
        document += element + ",";
    // The comma after the last element becomes the closing bracket.
    document.back() = ']';

    QList<JSONValue> copies;
    QStringList keptTexts;
    JSONText::readArray(document, [&](const JSONValue& element) {
        // The reader reuses the element it passes in, so this copy must stay unchanged while the
        // next one is read over it.
        copies.append(element);
        if (const JSONValue* text = element.member(u"text"); text && text->stringIf())
            keptTexts.append(*text->stringIf());
    });
    ASSERT_EQ(copies.size(), elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(copies[i], JSONText::read(elements[i])) << elements[i].constData();
        // Comparing the written bytes as well shows that the copies also come out the same when
        // saved.
        EXPECT_EQ(JSONText::write(copies[i]), JSONText::write(JSONText::read(elements[i]))) << elements[i].constData();
    }
    // Five of the eleven elements have a string member named text. The repeated one gives "four",
    // its last value, and the one holding an object adds nothing.
    EXPECT_EQ(keptTexts, (QStringList { u"one"_qs, u"two"_qs, u"three"_qs, u"four"_qs, u"five"_qs }));
}

TEST(JSONTextTest, ReplacesStringValuesInPlaceAndKeepsEveryOtherByte)
{
    // Returning nullopt leaves a string as it is. "/old/" has five characters, so sliced(5) keeps
    // just what follows it.
    const auto renamed = [](const QString& text) -> std::optional<QString> {
        if (text.startsWith(u"/old/"))
            return QStringLiteral("/new/") + text.sliced(5);
        return std::nullopt;
    };
    // The member name "/old/key" stays, since only values are replaced. "\/old\/b" is matched in
    // its decoded form and written back with its slashes still escaped, and 1.50 keeps the zero
    // that reading and writing it again would lose.
    const QByteArray text = " {\"/old/key\" : [ \"/old/a\", \"\\/old\\/b\", \"keep \\u00e9\", 1.50 ], \"x\":\"/old/\\\"q\"}\n";
    EXPECT_EQ(JSONText::replaceStrings(text, renamed),
        " {\"/old/key\" : [ \"/new/a\", \"\\/new\\/b\", \"keep \\u00e9\", 1.50 ], \"x\":\"/new/\\\"q\"}\n");
    const QByteArray untouched = "[\"keep\" , 2]";
    EXPECT_EQ(JSONText::replaceStrings(untouched, renamed), untouched);
    // The string could be replaced, but the array never closes, so the call throws instead of
    // returning half-checked text.
    EXPECT_THROW(JSONText::replaceStrings("[\"/old/a\"", renamed), JSONError);
}
