#include "Core/Integrations/LocalToolResult.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"

#include <QStringList>

namespace velkin::LocalToolResult {

namespace {

QString label(const QString& type)
{
    return u'[' + type + u']';
}

} // namespace

Reply text(const JSONValue& result)
{
    const JSONValue* isError = result.member(u"isError");
    const bool ok = !(isError && isError->boolean() == true);

    QStringList pieces;
    bool anyText = false;
    const JSONValue* content = result.member(u"content");
    if (const auto* blocks = content ? content->array() : nullptr) {
        for (const auto& block : *blocks) {
            const auto* members = block.object();
            const JSONValue* type = block.member(u"type");
            const std::optional<QString> typeText = type ? type->string() : std::nullopt;
            if (!members || members->empty() || !typeText) {
                pieces.append(label(QStringLiteral("content")));
            } else if (*typeText == u"text") {
                const JSONValue* text = block.member(u"text");
                pieces.append(text ? text->string().value_or(QString()) : QString());
                anyText = true;
            } else {
                pieces.append(label(*typeText));
            }
        }
    }

    const JSONValue* structured = result.member(u"structuredContent");
    const QString text = !anyText && structured ? json(*structured) : pieces.join(QStringLiteral("\n\n"));
    return { ok, clipped(text) };
}

QString json(const JSONValue& value)
{
    try {
        return QString::fromUtf8(JSONText::write(value));
    } catch (const JSONError&) {
        return QStringLiteral("null");
    }
}

QString clipped(const QString& text, qsizetype limit)
{
    if (Text::characterCount(text) <= limit)
        return text;
    return Text::prefixCharacters(text, limit).append(trimmedMark);
}

} // namespace velkin::LocalToolResult
