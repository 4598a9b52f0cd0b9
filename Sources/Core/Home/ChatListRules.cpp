#include "Core/Home/ChatListRules.h"

#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::ChatListRules {

namespace {

// Letter case and accents dropped the same way on every machine: decomposed,
// the non-spacing marks removed, then case-folded; no locale is involved.
QString folded(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const char32_t scalar : decomposed.toStdU32String()) {
        if (QChar::category(scalar) != QChar::Mark_NonSpacing)
            result += QString::fromUcs4(&scalar, 1);
    }
    return result.toCaseFolded();
}

bool matches(const Chat& chat, const QString& foldedQuery)
{
    if (folded(chat.title()).contains(foldedQuery))
        return true;
    return std::any_of(chat.messages.cbegin(), chat.messages.cend(),
        [&](const ConversationMessage& message) { return folded(message.text).contains(foldedQuery); });
}

} // namespace

QList<Chat> search(const QList<Chat>& chats, QStringView query)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(query);
    QList<Chat> result;
    if (trimmed.isEmpty()) {
        std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result), [](const Chat& chat) { return !chat.archivedAt; });
        return result;
    }
    const QString foldedQuery = folded(trimmed);
    std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result),
        [&](const Chat& chat) { return matches(chat, foldedQuery); });
    return result;
}

QList<Chat> archived(const QList<Chat>& chats)
{
    QList<Chat> result;
    std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result), [](const Chat& chat) { return chat.archivedAt.has_value(); });
    std::stable_sort(result.begin(), result.end(), [](const Chat& a, const Chat& b) { return *a.archivedAt > *b.archivedAt; });
    return result;
}

} // namespace velkin::ChatListRules
