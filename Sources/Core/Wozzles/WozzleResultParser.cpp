#include "Core/Wozzles/WozzleResultParser.h"

#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleLines.h"

#include <QRegularExpression>

namespace velkin::WozzleResultParser {

namespace {

// A name the agent may hand on: relative, never climbing above the folder,
// and free of control characters.
bool isSafeFileName(const QString& name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.startsWith(u'~'))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return !name.split(separators).contains(QStringLiteral(".."));
}

} // namespace

WozzleResult parse(const QString& message)
{
    static const QRegularExpression tag(QStringLiteral(R"(^\[(FILE|NEXT|ASK):\s*(.*?)\s*\]$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList remaining = WozzleLines::split(message);
    WozzleResult result;
    while (!remaining.isEmpty()) {
        const QString line = Text::trimmedWhitespace(remaining.last());
        if (!line.isEmpty()) {
            const QRegularExpressionMatch match = tag.match(line);
            if (!match.hasMatch())
                break;
            const QString kind = match.captured(1).toUpper();
            const QString value = match.captured(2);
            if (value.isEmpty()) {
                // An empty tag is dropped and records nothing.
            } else if (kind == u"FILE") {
                if (isSafeFileName(value))
                    result.files.prepend(value);
            } else if (kind == u"ASK") {
                result.questions.prepend(value);
            } else {
                result.nextSteps.prepend(value);
            }
        }
        remaining.removeLast();
    }
    result.summary = Text::trimmedWhitespaceAndNewlines(remaining.join(u'\n'));
    result.files = result.files.first(std::min(result.files.size(), maximumEach));
    result.nextSteps = result.nextSteps.first(std::min(result.nextSteps.size(), maximumEach));
    result.questions = result.questions.first(std::min(result.questions.size(), maximumEach));
    return result;
}

} // namespace velkin::WozzleResultParser
