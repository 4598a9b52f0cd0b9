/*
 * Writes the hand-off as command-line arguments and reads it back, and derives the names used to
 * signal that the screens are taken over. arguments() and fromArguments() are two halves of one
 * format and have to change together. Reading is done by small parsers that return nullopt on bad
 * input, and a single refused frame or window number makes fromArguments() refuse the whole
 * hand-off.
 */
#include "Core/Permissions/ScrimHandoff.h"

#include "Core/Support/BundleIdentity.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

const QString framesOption = QStringLiteral("--frames");
const QString belowOption = QStringLiteral("--below");

// The shortest text that reads back as the same number; a whole value keeps
// a point and a zero ("800.0"), as the hand-off's number form has it.
QString scrimNumber(double value)
{
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    // Only text of digits and minus signs gets the suffix. 0.5 already has a point, and ".0" after
    // an exponent, as in 1e+20, would make the number unreadable.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'-' || (c >= u'0' && c <= u'9'); }))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> readNumber(QStringView text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // Infinities and NaN count as unreadable too, so readFrames() skips them like any other piece
    // that is not a number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The limits themselves are allowed: x may be -32767 and a width 16384, but a width of 0 is
// refused.
bool isAcceptable(const QRectF& frame)
{
    const auto isPosition = [](double value) { return std::abs(value) <= ScrimHandoff::maximumPosition; };
    const auto isSize = [](double value) { return value > 0 && value <= ScrimHandoff::maximumSize; };
    return isPosition(frame.x()) && isPosition(frame.y()) && isSize(frame.width()) && isSize(frame.height());
}

std::optional<QList<QRectF>> readFrames(const QString& text)
{
    QList<QRectF> frames;
    for (const QStringView part : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        QList<double> values;
        // Unreadable fields are dropped before counting: "0,0,abc,800,600" still gives four
        // numbers, while "0,0,800" gives three and refuses the whole text, not just this part.
        for (const QStringView field : part.split(u',', Qt::SkipEmptyParts)) {
            if (const auto value = readNumber(field))
                values.append(*value);
        }
        if (values.size() != 4)
            return std::nullopt;
        const QRectF frame(values[0], values[1], values[2], values[3]);
        if (!isAcceptable(frame))
            return std::nullopt;
        frames.append(frame);
    }
    return frames;
}

std::optional<quint32> readWindowNumber(const QString& text)
{
    // Strips one leading plus and then insists on the digits 0 to 9, so "+", "++5" and "-5" are
    // refused before the conversion.
    const QStringView digits = QStringView(text).mid(text.startsWith(u'+') ? 1 : 0);
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // The conversion can still fail on overflow: 4294967296 is one too large for 32 bits.
    const quint32 value = digits.toUInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The value after `option`: nothing when the option is absent, an empty
// optional inside when it is the last argument.
std::optional<std::optional<QString>> valueOf(const QStringList& arguments, const QString& option)
{
    // Takes whatever follows the option, even another option. In "--frames --below 5" the frames
    // text is "--below", which readFrames() then refuses.
    const qsizetype index = arguments.indexOf(option);
    if (index < 0)
        return std::nullopt;
    if (index + 1 >= arguments.size())
        return std::optional<QString>();
    return std::optional(arguments[index + 1]);
}

} // namespace

QStringList ScrimHandoff::arguments() const
{
    QStringList rectangles;
    for (const QRectF& given : frames) {
        // A rectangle with a negative size would be refused on reading. Normalising turns x 100,
        // width -50 into x 50, width 50, which covers the same area.
        const QRectF frame = given.normalized();
        rectangles.append(QStringList { scrimNumber(frame.x()), scrimNumber(frame.y()), scrimNumber(frame.width()),
            scrimNumber(frame.height()) }.join(u','));
    }
    QStringList arguments { framesOption, rectangles.join(u';') };
    if (belowWindowNumber)
        arguments << belowOption << QString::number(*belowWindowNumber);
    return arguments;
}

std::optional<ScrimHandoff> ScrimHandoff::fromArguments(const QStringList& arguments)
{
    const auto framesText = valueOf(arguments, framesOption);
    if (!framesText || !*framesText)
        return std::nullopt;
    const auto frames = readFrames(**framesText);
    // Text such as ";" is readable but holds no frames, so the empty list needs its own test.
    if (!frames || frames->isEmpty())
        return std::nullopt;
    ScrimHandoff handoff { *frames, std::nullopt };
    if (const auto below = valueOf(arguments, belowOption)) {
        // A "--below" without a usable number refuses everything, rather than being read as a
        // hand-off with no window to stay below.
        if (!*below)
            return std::nullopt;
        handoff.belowWindowNumber = readWindowNumber(**below);
        if (!handoff.belowWindowNumber)
            return std::nullopt;
    }
    return handoff;
}

QString ScrimHandoff::notificationName()
{
    return BundleIdentity::reverseDnsPrefix() + QStringLiteral(".scrim.handoff");
}

QString ScrimHandoff::helperBundleID()
{
    return BundleIdentity::bundleIdentifier() + QStringLiteral(".scrim");
}

bool ScrimHandoff::shouldExit(std::chrono::milliseconds elapsed, bool handoffReceived, bool clicked,
    bool anotherHelperRunning)
{
    // Any one reason is enough. The limit is inclusive, so 20000 ms already ends the hold.
    return handoffReceived || clicked || anotherHelperRunning || elapsed >= holdLimit;
}

ScrimHandoffSignal ScrimHandoffSignal::onSessionBus()
{
    // For a name "a.b.scrim.handoff" the interface is "a.b.scrim", the path "/a/b/scrim" and the
    // member "handoff". The path is made from a copy because replace() edits in place and the
    // interface must keep its dots.
    const QString name = ScrimHandoff::notificationName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString interface = name.left(dot);
    return {
        BundleIdentity::bundleIdentifier(),
        u'/' + QString(interface).replace(u'.', u'/'),
        interface,
        name.mid(dot + 1),
    };
}

} // namespace velkin
