#include "Core/Integrations/AppApprovalDetails.h"

#include "Core/Integrations/IntegrationText.h"
#include "Core/Integrations/LocalToolResult.h"
#include "Core/Support/Text.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace velkin::AppApprovalDetails {

namespace {

// 2^63, the first double above the signed 64-bit range.
constexpr double integerBound = 9223372036854775808.0;

QString numberText(double number)
{
    if (std::isfinite(number) && number == std::trunc(number) && number >= -integerBound && number < integerBound)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

bool isPresent(const JSONValue* value)
{
    return value && !value->isNull();
}

AppActionDetail row(const QString& key, const JSONValue& value)
{
    return { title(key), Text::clipped(Text::collapsed(flattened(value)), limit) };
}

bool isExtraRecipient(const QString& key)
{
    for (const auto& [extra, word] : extraRecipients) {
        if (key == extra)
            return true;
    }
    return false;
}

} // namespace

QString flattened(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String:
        return *value.string();
    case JSONValue::Kind::Number:
        return numberText(*value.number());
    case JSONValue::Kind::Bool:
        return *value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONValue::Kind::Array: {
        QStringList items;
        for (const auto& item : *value.array())
            items.append(flattened(item));
        return items.join(QStringLiteral(", "));
    }
    case JSONValue::Kind::Object:
    case JSONValue::Kind::Null:
        break;
    }
    return LocalToolResult::json(value);
}

QString title(QStringView key)
{
    QStringList words;
    for (const auto& piece : key.split(u'_', Qt::SkipEmptyParts))
        words.append(IntegrationText::capitalised(piece));
    return words.join(u' ');
}

QList<AppActionDetail> details(const JSONValue::Object& arguments)
{
    QList<AppActionDetail> rows;
    QSet<QString> used;
    const auto member = [&](const QString& key) -> const JSONValue* {
        const auto found = arguments.find(key);
        return found == arguments.end() ? nullptr : &found->second;
    };

    for (const auto& group : groups) {
        if (rows.size() >= count)
            break;
        for (const QStringView keyView : group) {
            const QString key = keyView.toString();
            if (key.isEmpty() || !isPresent(member(key)))
                continue;
            rows.append(row(key, *member(key)));
            used.insert(key);
            break;
        }
    }

    // A std::map walks its keys in ascending order.
    for (const auto& [key, value] : arguments) {
        if (rows.size() >= count)
            break;
        if (value.isNull() || isExtraRecipient(key) || used.contains(key))
            continue;
        rows.append(row(key, value));
    }

    QStringList pieces;
    for (const auto& [key, word] : extraRecipients) {
        const JSONValue* value = member(key.toString());
        if (!isPresent(value))
            continue;
        const QString text = Text::collapsed(flattened(*value));
        if (!text.isEmpty())
            pieces.append(word.toString() + u' ' + text);
    }
    if (!pieces.isEmpty())
        rows.append({ alsoToLabel.toString(), Text::clipped(pieces.join(QStringLiteral("; ")), alsoToLimit) });
    return rows;
}

} // namespace velkin::AppApprovalDetails
