#include "Core/Contracts/WozzleHandoff.h"

#include "Core/Support/Text.h"

namespace velkin {

namespace {

QString key(QStringView name)
{
    return Text::trimmedWhitespace(name).toLower().normalized(QString::NormalizationForm_C);
}

} // namespace

WozzleHandoff::Destination WozzleHandoff::resolve(const WozzleTarget& target, const QList<Chat>& chats)
{
    const auto* named = std::get_if<WozzleTarget::Named>(&target.value);
    if (!named)
        return { Destination::New {} };
    const QString wanted = key(named->name);
    for (const Chat& chat : chats) {
        if (!chat.archivedAt && chat.wozzle && key(chat.wozzle->name) == wanted)
            return { Destination::Existing { chat.id } };
    }
    return { Destination::New {} };
}

} // namespace velkin
