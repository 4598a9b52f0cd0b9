#include "Core/Presence/WozzleNews.h"

#include <algorithm>

namespace velkin::WozzleNews {

int count(const QList<Chat>& chats)
{
    return int(std::count_if(
        chats.cbegin(), chats.cend(), [](const Chat& chat) { return chat.wozzle && !chat.archivedAt && chat.hasUnread; }));
}

QString badgeText(int count)
{
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QString label(int count)
{
    return count == 1 ? QStringLiteral("1 Velkin has news") : QString::number(count) + QStringLiteral(" Velkins have news");
}

} // namespace velkin::WozzleNews
