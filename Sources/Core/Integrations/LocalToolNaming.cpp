#include "Core/Integrations/LocalToolNaming.h"

#include "Core/Integrations/IntegrationText.h"
#include "Core/Support/Text.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace velkin::LocalToolNaming {

namespace {

bool isPlainCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

QString fromCodePoints(const QList<uint>& characters)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

} // namespace

QString plain(QStringView text)
{
    QString result;
    bool separated = false;
    for (const uint c : text.toString().toLower().toUcs4()) {
        if (!isPlainCharacter(c)) {
            separated = true;
            continue;
        }
        if (separated && !result.isEmpty())
            result.append(u'_');
        separated = false;
        result.append(QChar(char16_t(c)));
    }
    return result;
}

QString slug(QStringView name, const QSet<QString>& taken)
{
    QString base = plain(name).left(slugLimit);
    while (base.endsWith(u'_'))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("server");
    const QString candidate = slugPrefix.toString() + base;
    if (!taken.contains(candidate))
        return candidate;
    for (qint64 number = 2;; ++number) {
        const QString numbered = candidate + u'_' + QString::number(number);
        if (!taken.contains(numbered))
            return numbered;
    }
}

QStringList actions(QStringView slug, const QStringList& toolNames, const QSet<QString>& taken)
{
    const QString prefix = slug.toString().toUpper() + u'_';
    QSet<QString> received = taken;
    // The number each name tries next, so that a server listing thousands of
    // tools of one name is numbered in linear time.
    QHash<QString, qint64> nextNumber;
    QStringList result;
    for (const auto& toolName : toolNames) {
        QString part = plain(toolName).toUpper();
        if (part.isEmpty())
            part = QStringLiteral("TOOL");
        const QString candidate = prefix + part;
        QString chosen = candidate;
        if (received.contains(chosen)) {
            qint64& number = nextNumber[candidate];
            number = std::max<qint64>(number, 2);
            do
                chosen = candidate + u'_' + QString::number(number++);
            while (received.contains(chosen));
        }
        received.insert(chosen);
        result.append(chosen);
    }
    return result;
}

QList<QStringList> actions(const QList<ToolNames>& toolkits)
{
    QSet<QString> taken;
    QList<QStringList> result;
    for (const ToolNames& toolkit : toolkits) {
        QStringList named = actions(toolkit.slug, toolkit.toolNames, taken);
        taken.unite(QSet<QString>(named.cbegin(), named.cend()));
        result.append(std::move(named));
    }
    return result;
}

QList<Renamed> renamed(const LocalToolkitEntry& toolkit, const QList<LocalToolkitEntry>& all)
{
    const auto holderOf = [&all](const QString& action) {
        for (const LocalToolkitEntry& other : all) {
            for (const LocalTool& tool : other.tools) {
                if (tool.action == action)
                    return other.name;
            }
        }
        return QString();
    };
    QList<Renamed> result;
    for (const LocalTool& tool : toolkit.tools) {
        const QString plainAction = actions(toolkit.slug, { tool.toolName }).constFirst();
        if (tool.action != plainAction)
            result.append({ tool.toolName, tool.action, plainAction, holderOf(plainAction) });
    }
    return result;
}

QString title(QStringView name, const std::optional<QString>& title)
{
    if (title) {
        const QString trimmed = Text::trimmedWhitespaceAndNewlines(*title);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    QList<uint> spaced;
    std::optional<char32_t> previous;
    for (const uint c : name.toUcs4()) {
        if (c == U'_' || c == U'-' || c == U'.' || c == U' ') {
            spaced.append(U' ');
        } else {
            if (QChar::isUpper(c) && previous && (QChar::isLower(*previous) || QChar::isDigit(*previous)))
                spaced.append(U' ');
            spaced.append(c);
        }
        previous = c;
    }
    QStringList words;
    for (const auto& word : fromCodePoints(spaced).split(u' ', Qt::SkipEmptyParts))
        words.append(IntegrationText::capitalised(word));
    return words.join(u' ');
}

} // namespace velkin::LocalToolNaming
