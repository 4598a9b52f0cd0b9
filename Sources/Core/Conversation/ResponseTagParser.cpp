#include "Core/Conversation/ResponseTagParser.h"

#include "Core/Memory/MemoryRules.h"
#include "Core/Support/Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace velkin {

namespace {

// Compiled and optimised once, before any thread can match with it, so that
// the shared patterns are only ever read afterwards.
QRegularExpression pattern(const QString& source)
{
    QRegularExpression expression(source,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    expression.optimize();
    Q_ASSERT(expression.isValid());
    return expression;
}

// The trailing patterns end at the true end of the text (`\z`): `$` would
// also stop before a final line feed.
const QRegularExpression& trailingTagPattern()
{
    static const QRegularExpression expression = pattern(QStringLiteral(
        R"(\[(POINT|DRAW|STEP|VERIFY|VELKINS|VELKIN|SUGGESTION|APPROVE|SETTING|WALKTHROUGH|SPOTIFY|READ):([^\]]*)\]\s*\z)"));
    return expression;
}

// Music bodies may hold one level of brackets: "[SPOTIFY:track:Song [Live]]".
const QRegularExpression& trailingMusicPattern()
{
    static const QRegularExpression expression
        = pattern(QStringLiteral(R"(\[(SPOTIFY):((?:[^\[\]]|\[[^\[\]]*\])*)\]\s*\z)"));
    return expression;
}

const QRegularExpression& approvalPattern()
{
    static const QRegularExpression expression = pattern(QStringLiteral(R"(\s*\[APPROVE:([^\]]*)\])"));
    return expression;
}

const QRegularExpression& inlineDrawingPattern()
{
    static const QRegularExpression expression = pattern(QStringLiteral(R"(\s*\[DRAW:([^\]\[]*)\]\s*)"));
    return expression;
}

const QRegularExpression& rememberPattern()
{
    static const QRegularExpression expression
        = pattern(QStringLiteral(R"(\s*\[REMEMBER:((?:[^\[\]]|\[[^\[\]]*\])*)\]\s*)"));
    return expression;
}

const QRegularExpression& firstTagStartPattern()
{
    static const QRegularExpression expression = pattern(QStringLiteral(
        R"(\[(POINT|DRAW|STEP|VERIFY|VELKINS|VELKIN|ACT|APPS|SUGGESTION|APPROVE|REMEMBER|SETTING|WALKTHROUGH|SPOTIFY|READ):)"));
    return expression;
}

// Every match of `expression` replaced by `replacement`; `visit` sees each
// match first, left to right.
template<typename Visit>
QString replaceEach(const QRegularExpression& expression, const QString& text, QStringView replacement, Visit visit)
{
    auto matches = expression.globalMatch(text);
    if (!matches.hasNext())
        return text;
    QString result;
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        visit(match);
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        result += replacement;
        copied = match.capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

// An optional sign, then ASCII digits and nothing else.
std::optional<int> decimalInteger(QStringView text)
{
    qsizetype index = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        index = 1;
    }
    if (index == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; index < text.size(); ++index) {
        const char16_t c = text[index].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Numbers separated by ","; empty pieces are skipped, and one piece that is
// not a number spoils the whole list.
QList<int> integerList(QStringView text)
{
    QList<int> numbers;
    for (const QStringView piece : text.split(u',', Qt::SkipEmptyParts)) {
        const auto number = decimalInteger(Text::trimmedWhitespace(piece));
        if (!number)
            return {};
        numbers.append(*number);
    }
    return numbers;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

// The ":"-separated fields of a point, draw, step or verify body, with the
// "screenN" suffix taken off the end.
struct Fields {
    QList<QStringView> raw;
    std::optional<int> screenIndex;

    explicit Fields(QStringView body) : raw(body.split(u':'))
    {
        if (raw.isEmpty())
            return;
        const QString last = Text::trimmedWhitespace(raw.last()).toLower();
        if (!last.startsWith(u"screen"))
            return;
        screenIndex = decimalInteger(QStringView(last).sliced(6));
        if (screenIndex)
            raw.removeLast();
    }

    std::optional<QString> field(qsizetype index) const
    {
        if (index >= raw.size())
            return std::nullopt;
        return Text::trimmedWhitespace(raw[index]);
    }
};

std::optional<ResponseTag> point(const Fields& fields)
{
    const auto place = fields.field(0);
    if (!place || place->toLower() == u"none")
        return std::nullopt;
    const QList<int> numbers = integerList(*place);
    if (numbers.size() != 2)
        return std::nullopt;
    return ResponseTag { ResponseTag::Point { numbers[0], numbers[1], nonEmpty(fields.field(1)), fields.screenIndex } };
}

std::optional<ResponseTag> draw(const Fields& fields)
{
    const auto name = fields.field(0);
    const auto place = fields.field(1);
    if (!name || !place)
        return std::nullopt;
    const QString shapeName = name->toLower();
    const QList<int> n = integerList(*place);
    std::optional<DrawShape> shape;
    if (n.size() == 4 && shapeName == u"circle")
        shape = DrawShape { DrawShape::Circle { n[0], n[1], n[2], n[3] } };
    else if (n.size() == 4 && shapeName == u"box")
        shape = DrawShape { DrawShape::Box { n[0], n[1], n[2], n[3] } };
    else if (n.size() == 4 && shapeName == u"arrow")
        shape = DrawShape { DrawShape::Arrow { n[0], n[1], n[2], n[3] } };
    else if (n.size() == 3 && shapeName == u"underline")
        shape = DrawShape { DrawShape::Underline { n[0], n[1], n[2] } };
    if (!shape)
        return std::nullopt;
    return ResponseTag { ResponseTag::Draw { *shape, nonEmpty(fields.field(2)), fields.screenIndex } };
}

std::optional<ResponseTag> step(const Fields& fields)
{
    if (fields.raw.size() < 4)
        return std::nullopt;
    const auto number = decimalInteger(*fields.field(0));
    if (!number)
        return std::nullopt;
    StepTarget target { StepTarget::Unknown {} };
    if (*fields.field(1) != u"?") {
        const QList<int> numbers = integerList(*fields.field(1));
        if (numbers.size() != 2)
            return std::nullopt;
        target = StepTarget { StepTarget::Known { numbers[0], numbers[1] } };
    }
    // The instruction may itself hold colons.
    QStringList instructionFields;
    for (qsizetype i = 3; i < fields.raw.size(); ++i)
        instructionFields.append(fields.raw[i].toString());
    const QString instruction = Text::trimmedWhitespace(instructionFields.join(u':'));
    if (instruction.isEmpty())
        return std::nullopt;
    return ResponseTag { ResponseTag::Step { *number, target, nonEmpty(fields.field(2)), instruction, fields.screenIndex } };
}

std::optional<ResponseTag> verify(const Fields& fields)
{
    const auto word = fields.field(0);
    if (!word)
        return std::nullopt;
    const QString answer = word->toLower();
    if (answer == u"done")
        return ResponseTag { ResponseTag::Verify { true } };
    if (answer == u"not_done")
        return ResponseTag { ResponseTag::Verify { false } };
    if (answer == u"manual")
        return ResponseTag { ResponseTag::VerifyManual {} };
    return std::nullopt;
}

std::optional<ResponseTag> wozzles(QStringView body)
{
    constexpr qsizetype maximumJobs = 5;
    QStringList jobs;
    for (const QStringView piece : body.split(u'|')) {
        const QString job = Text::trimmedWhitespace(piece);
        if (!job.isEmpty() && jobs.size() < maximumJobs)
            jobs.append(job);
    }
    if (jobs.isEmpty())
        return std::nullopt;
    return ResponseTag { ResponseTag::Wozzles { jobs } };
}

std::optional<ResponseTag> wozzle(QStringView body)
{
    const QString name = Text::trimmedWhitespace(body);
    if (name.isEmpty())
        return std::nullopt;
    if (name.compare(u"new", Qt::CaseInsensitive) == 0)
        return ResponseTag { ResponseTag::Wozzle { WozzleTarget { WozzleTarget::New {} } } };
    return ResponseTag { ResponseTag::Wozzle { WozzleTarget { WozzleTarget::Named { name } } } };
}

std::optional<ApprovalVoiceAnswer> approvalAnswer(QStringView body)
{
    const QString word = Text::trimmedWhitespace(body).toLower();
    if (word == u"yes")
        return ApprovalVoiceAnswer::Yes;
    if (word == u"no")
        return ApprovalVoiceAnswer::No;
    if (word == u"change")
        return ApprovalVoiceAnswer::Change;
    return std::nullopt;
}

std::optional<ResponseTag> suggestion(QStringView body)
{
    const QString word = Text::trimmedWhitespace(body).toLower();
    if (word == u"yes")
        return ResponseTag { ResponseTag::Suggestion { SuggestionVoiceAnswer::Yes } };
    if (word == u"next")
        return ResponseTag { ResponseTag::Suggestion { SuggestionVoiceAnswer::Next } };
    return std::nullopt;
}

// "profile:<line>" or "volatile:<line>", the line cleaned for the memory.
std::optional<RememberedLine> rememberedLine(QStringView body)
{
    const qsizetype colon = body.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const auto file = memoryFileFromString(Text::trimmedWhitespace(body.first(colon)).toLower());
    if (!file)
        return std::nullopt;
    const auto line = MemoryRules::line(body.sliced(colon + 1));
    if (!line)
        return std::nullopt;
    return RememberedLine { *file, *line };
}

QStringView trimmedEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && Text::isWhitespaceOrNewline(text[end - 1]))
        --end;
    return text.first(end);
}

// One step of the closing run, from the end: an "[ACT:" or "[APPS:" whose goal
// runs to the final "]" and may hold brackets. Gives where the marker starts,
// or nothing when the text does not end in one.
std::optional<qsizetype> takeTrailingGoal(const QString& text, QList<ResponseTag>& found)
{
    const QStringView work = trimmedEnd(text);
    if (!work.endsWith(u']'))
        return std::nullopt;
    const qsizetype act = work.lastIndexOf(u"[ACT:", -1, Qt::CaseInsensitive);
    const qsizetype apps = work.lastIndexOf(u"[APPS:", -1, Qt::CaseInsensitive);
    if (act < 0 && apps < 0)
        return std::nullopt;
    const bool isApps = apps > act;
    const qsizetype markerStart = isApps ? apps : act;
    const qsizetype goalStart = markerStart + (isApps ? 6 : 5);
    const QString goal = Text::trimmedWhitespaceAndNewlines(work.sliced(goalStart, work.size() - 1 - goalStart));
    if (!goal.isEmpty())
        found.append(isApps ? ResponseTag { ResponseTag::Apps { goal } } : ResponseTag { ResponseTag::Act { goal } });
    return markerStart;
}

// A tag body holds no "]", so a trailing tag lies after the last "]" but
// one: the pattern needs to be tried from there only.
qsizetype trailingTagSearchStart(const QString& text)
{
    const qsizetype last = text.lastIndexOf(u']');
    if (last <= 0)
        return 0;
    return text.lastIndexOf(u']', last - 1) + 1;
}

// Where a trailing music tag would have to start, or nothing. Its brackets
// read "[", then pairs "[" "]", then "]", so walking back from the end only
// one "[" can be its start: the first met outside a pair.
std::optional<qsizetype> trailingMusicStart(const QString& text)
{
    qsizetype index = text.size() - 1;
    while (index >= 0 && text[index] != u']')
        --index;
    bool inPair = false;
    for (--index; index >= 0; --index) {
        const QChar c = text[index];
        if (c == u']') {
            if (inPair)
                return std::nullopt;
            inPair = true;
        } else if (c == u'[') {
            if (!inPair)
                return index;
            inPair = false;
        }
    }
    return std::nullopt;
}

QString withoutInlineDrawings(const QString& text, QList<ResponseTag>* drawings)
{
    return replaceEach(inlineDrawingPattern(), text, u" ", [&](const QRegularExpressionMatch& match) {
        if (!drawings)
            return;
        if (auto tag = ResponseTagParser::parseTag(u"DRAW", match.capturedView(1)))
            drawings->append(*tag);
    });
}

} // namespace

std::optional<ResponseTag> ResponseTagParser::parseTag(QStringView name, QStringView body)
{
    if (name == u"READ")
        return ResponseTag { ResponseTag::Read { Text::trimmedWhitespaceAndNewlines(body) } };
    if (name == u"SPOTIFY") {
        if (auto request = SpotifyRequest::parse(body))
            return ResponseTag { ResponseTag::Spotify { *request } };
        return std::nullopt;
    }
    if (name == u"SETTING") {
        if (auto id = SettingIDs::fromRawValue(Text::trimmedWhitespace(body).toLower()))
            return ResponseTag { ResponseTag::Setting { *id } };
        return std::nullopt;
    }
    if (name == u"VELKINS")
        return wozzles(body);
    if (name == u"VELKIN")
        return wozzle(body);
    if (name == u"SUGGESTION")
        return suggestion(body);
    if (name == u"WALKTHROUGH") {
        if (Text::trimmedWhitespace(body).toLower() == u"continue")
            return ResponseTag { ResponseTag::WalkthroughContinues {} };
        return std::nullopt;
    }
    if (name == u"APPROVE") {
        if (auto answer = approvalAnswer(body))
            return ResponseTag { ResponseTag::Approve { *answer } };
        return std::nullopt;
    }
    if (name == u"POINT")
        return point(Fields(body));
    if (name == u"DRAW")
        return draw(Fields(body));
    if (name == u"STEP")
        return step(Fields(body));
    if (name == u"VERIFY")
        return verify(Fields(body));
    return std::nullopt;
}

ResponseParseResult ResponseTagParser::parse(const QString& reply)
{
    // Remember tags count anywhere; only the first few are taken, but every
    // one is removed from the text.
    QList<ResponseTag> remembered;
    QString text = replaceEach(rememberPattern(), reply, u" ", [&](const QRegularExpressionMatch& match) {
        if (remembered.size() >= MemoryRules::maximumTagsPerReply)
            return;
        if (auto line = rememberedLine(match.capturedView(1)))
            remembered.append(ResponseTag { ResponseTag::Remember { *line } });
    });

    // Approval answers count anywhere; the first that reads is the answer.
    std::optional<ResponseTag> approval;
    text = replaceEach(approvalPattern(), text, u"", [&](const QRegularExpressionMatch& match) {
        if (approval)
            return;
        if (auto answer = approvalAnswer(match.capturedView(1)))
            approval = ResponseTag { ResponseTag::Approve { *answer } };
    });

    // The closing run of tags, taken from the end backwards. Each pass looks
    // only at the stretch of text the tag at the end can occupy, so the run
    // costs time in proportion to its length, not to its length times the
    // number of its tags.
    QList<ResponseTag> trailing;
    for (;;) {
        QRegularExpressionMatch match = trailingTagPattern().match(text, trailingTagSearchStart(text));
        if (!match.hasMatch()) {
            if (const auto start = trailingMusicStart(text))
                match = trailingMusicPattern().match(
                    text, *start, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        }
        if (match.hasMatch()) {
            if (auto tag = parseTag(match.captured(1).toUpper(), match.capturedView(2)))
                trailing.append(*tag);
            const qsizetype start = match.capturedStart();
            // The match shares the text: let go of it, or cutting the text
            // would copy it whole on every pass.
            match = QRegularExpressionMatch();
            text.truncate(start);
            continue;
        }
        const auto markerStart = takeTrailingGoal(text, trailing);
        if (!markerStart)
            break;
        text.truncate(*markerStart);
    }
    std::reverse(trailing.begin(), trailing.end());

    QList<ResponseTag> tags;
    text = withoutInlineDrawings(text, &tags);
    tags += trailing;
    if (approval)
        tags.append(*approval);
    tags += remembered;
    return { Text::trimmedWhitespaceAndNewlines(text), tags };
}

QString ResponseTagParser::displayText(const QString& reply)
{
    return Text::trimmedWhitespaceAndNewlines(textBeforeTags(withoutInlineDrawings(reply, nullptr)));
}

QString ResponseTagParser::textBeforeTags(const QString& reply)
{
    const qsizetype tagStart = firstTagStart(reply);
    if (tagStart >= 0)
        return reply.first(tagStart);
    if (endsWithPartialTag(reply))
        return reply.first(reply.lastIndexOf(u'['));
    return reply;
}

bool ResponseTagParser::endsWithPartialTag(QStringView text)
{
    const qsizetype open = text.lastIndexOf(u'[');
    if (open < 0)
        return false;
    const QStringView tail = text.sliced(open + 1);
    if (tail.contains(u']'))
        return false;
    if (tail.isEmpty())
        return true;
    qsizetype nameEnd = 0;
    while (nameEnd < tail.size() && tail[nameEnd].isUpper())
        ++nameEnd;
    if (nameEnd == 0)
        return false;
    return nameEnd == tail.size() || tail[nameEnd] == u':';
}

qsizetype ResponseTagParser::firstTagStart(const QString& text, qsizetype from)
{
    // A tag start runs from a "[" to the first ":" after it, so each "[" is
    // tried on that short stretch alone: the cost stays in proportion to the
    // text, and a broken surrogate elsewhere (a reply cut inside a pair
    // while it streams) cannot stop the pattern from seeing the tag.
    for (qsizetype open = text.indexOf(u'[', from); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const QStringView rest = QStringView(text).sliced(open);
        const qsizetype colon = rest.first(std::min(rest.size(), longestTagStart)).indexOf(u':');
        if (colon < 0)
            continue;
        const QRegularExpressionMatch match = firstTagStartPattern().match(
            rest.first(colon + 1), 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch())
            return open;
    }
    return -1;
}

} // namespace velkin
