/*
 * Sorts the server's sources and sinks into the application's own kinds of device, using bus,
 * class, form factor and port. Both public functions share the tests for virtual and on-board
 * devices and depend only on the record they are given.
 */
#include "Audio/PulseDeviceRules.h"

#include "Core/AlwaysOn/AlwaysOnRules.h"

#include <pulse/def.h>

namespace velkin::PulseDeviceRules {

namespace {

bool isVirtual(bool isHardware, const QString& deviceClass, const QString& bus)
{
    // One sign of a real device is enough: a sink of class "abstract" with no bus and no hardware
    // flag is virtual, but with bus "usb" it is not.
    return !isHardware && deviceClass != u"sound" && bus.isEmpty();
}

bool isOnBoard(const QString& bus)
{
    return bus == u"pci" || bus == u"platform";
}

// The kind of output from the port's type, or from its name for servers that
// give no type ("analog-output-headphones", "analog-output-speaker").
std::optional<quint32> dataSource(const PulseSink& sink)
{
    // The name counts only when the type is unknown; a known type that is neither headphones,
    // headset nor speaker gives nothing, whatever the name.
    const quint32 type = sink.activePortType.value_or(PA_DEVICE_PORT_TYPE_UNKNOWN);
    const QString name = sink.activePortName.value_or(QString());
    if (type == PA_DEVICE_PORT_TYPE_HEADPHONES || type == PA_DEVICE_PORT_TYPE_HEADSET
        || (type == PA_DEVICE_PORT_TYPE_UNKNOWN && name.contains(u"headphone", Qt::CaseInsensitive)))
        return AlwaysOnRules::headphoneSource;
    if (type == PA_DEVICE_PORT_TYPE_SPEAKER
        || (type == PA_DEVICE_PORT_TYPE_UNKNOWN && name.contains(u"speaker", Qt::CaseInsensitive)))
        return AlwaysOnRules::fourCC(u"ispk");
    return std::nullopt;
}

} // namespace

InputDevice inputDevice(const PulseSource& source)
{
    // Tested first, so that the monitor of a "pci" card does not pass as a built-in microphone.
    const bool isSoftware = source.isMonitor || isVirtual(source.isHardware, source.deviceClass, source.bus);
    return {
        .uid = source.name,
        .name = source.description,
        .isBuiltIn = !isSoftware && (source.formFactor == u"internal" || isOnBoard(source.bus)),
        .isVirtual = isSoftware,
    };
}

OutputRouteReading routeReading(const PulseSink& sink)
{
    const quint32 portType = sink.activePortType.value_or(PA_DEVICE_PORT_TYPE_UNKNOWN);
    if (sink.bus == u"bluetooth" || portType == PA_DEVICE_PORT_TYPE_BLUETOOTH)
        return { AlwaysOnRules::bluetooth };
    if (sink.bus == u"usb" || portType == PA_DEVICE_PORT_TYPE_USB)
        return { AlwaysOnRules::usb };
    if (isVirtual(sink.isHardware, sink.deviceClass, sink.bus))
        return { AlwaysOnRules::fourCC(u"virt") };
    // Must precede the on-board test: an HDMI port on a "pci" card would otherwise read as
    // built-in.
    if (portType == PA_DEVICE_PORT_TYPE_HDMI)
        return { AlwaysOnRules::fourCC(u"hdmi") };
    if (isOnBoard(sink.bus) || sink.formFactor == u"internal")
        return { AlwaysOnRules::builtIn, dataSource(sink) };
    return {};
}

} // namespace velkin::PulseDeviceRules
