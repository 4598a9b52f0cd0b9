#include "Core/AlwaysOn/AlwaysOnRules.h"

namespace velkin::AlwaysOnRules {

quint32 fourCC(QStringView code)
{
    const QByteArray bytes = code.toUtf8().left(4);
    quint32 value = 0;
    for (const char byte : bytes)
        value = value * 256 + quint8(byte);
    return value;
}

bool isPrivate(quint32 transport, std::optional<quint32> dataSource)
{
    if (transport == builtIn)
        return dataSource == headphoneSource;
    return transport == bluetooth || transport == bluetoothLE || transport == usb;
}

bool isPrivate(const std::optional<OutputRouteReading>& reading)
{
    return reading && isPrivate(reading->transport, reading->dataSource);
}

} // namespace velkin::AlwaysOnRules
