/*
 * Checks the rules that turn what the server says of a source or sink into an InputDevice or an
 * OutputRouteReading. No server is needed: each table row fills in a plain struct, and fields it
 * leaves out keep their defaults. The sink rows also pass the resulting reading to
 * AlwaysOnRules::isPrivate, so the two sets of rules are checked together.
 */
#include "Audio/PulseDeviceRules.h"
#include "Core/AlwaysOn/AlwaysOnRules.h"

#include <pulse/def.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using AlwaysOnRules::fourCC;

TEST(PulseDeviceRulesTest, InputDevicesAreBuiltInOrVirtualByWhatTheServerSays)
{
    // The rows fix which property wins when several speak. A filter class makes a source virtual
    // although its form factor is internal, and a monitor is virtual although it is hardware on
    // the pci bus. A bluetooth bus or a sound class is enough to count as real without the
    // hardware flag, but not as built in. A source with no properties at all is virtual.
    const struct {
        const char* name;
        PulseSource source;
        bool isBuiltIn;
        bool isVirtual;
    } cases[] = {
        { "laptop microphone", { .isHardware = true, .deviceClass = QStringLiteral("sound"), .bus = QStringLiteral("pci") },
            true, false },
        { "internal by form factor", { .isHardware = true, .formFactor = QStringLiteral("internal") }, true, false },
        { "USB headset", { .isHardware = true, .deviceClass = QStringLiteral("sound"), .bus = QStringLiteral("usb") },
            false, false },
        { "Bluetooth headset without the hardware flag", { .bus = QStringLiteral("bluetooth") }, false, false },
        { "card class without the hardware flag", { .deviceClass = QStringLiteral("sound") }, false, false },
        { "remapped source", { .deviceClass = QStringLiteral("filter"), .formFactor = QStringLiteral("internal") },
            false, true },
        { "null source", { .deviceClass = QStringLiteral("abstract") }, false, true },
        { "pipe source", {}, false, true },
        { "monitor of the sound card",
            { .isMonitor = true, .isHardware = true, .deviceClass = QStringLiteral("monitor"), .bus = QStringLiteral("pci") },
            false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is const, so a copy takes the name and description. They are the same for every
        // row: the name has to come out as the uid and the description as the shown name.
        PulseSource source = c.source;
        source.name = QStringLiteral("uid");
        source.description = QStringLiteral("Shown");
        EXPECT_EQ(PulseDeviceRules::inputDevice(source),
            (InputDevice { QStringLiteral("uid"), QStringLiteral("Shown"), c.isBuiltIn, c.isVirtual }));
    }
}

TEST(PulseDeviceRulesTest, TheDefaultSinksBusAndPortGiveItsRoute)
{
    const PulseSink onBoard { .isHardware = true, .deviceClass = QStringLiteral("sound"), .bus = QStringLiteral("pci") };
    // Each call changes a copy of onBoard, so rows built with it differ in the port alone.
    const auto withPort = [&onBoard](quint32 type, const char* name) {
        PulseSink sink = onBoard;
        sink.activePortType = type;
        sink.activePortName = QString::fromLatin1(name);
        return sink;
    };
    // The port refines or overrides the bus. On the same pci card a headphone port adds the
    // headphone source and makes the route private, a speaker port does not, and an HDMI or USB
    // port replaces the built-in transport. With an unknown port type the port name decides, so
    // "analog-output-headphones" still reads as headphones. Hardware without a bus or port gives
    // an empty reading, which is not private.
    const struct {
        const char* name;
        PulseSink sink;
        OutputRouteReading reading;
        bool isPrivate;
    } cases[] = {
        { "headphones on the jack", withPort(PA_DEVICE_PORT_TYPE_HEADPHONES, "analog-output-headphones"),
            { AlwaysOnRules::builtIn, AlwaysOnRules::headphoneSource }, true },
        { "headset on the jack", withPort(PA_DEVICE_PORT_TYPE_HEADSET, "analog-output-headset"),
            { AlwaysOnRules::builtIn, AlwaysOnRules::headphoneSource }, true },
        { "speakers", withPort(PA_DEVICE_PORT_TYPE_SPEAKER, "analog-output-speaker"),
            { AlwaysOnRules::builtIn, fourCC(u"ispk") }, false },
        { "headphones named by an older server", withPort(PA_DEVICE_PORT_TYPE_UNKNOWN, "analog-output-headphones"),
            { AlwaysOnRules::builtIn, AlwaysOnRules::headphoneSource }, true },
        { "line out", withPort(PA_DEVICE_PORT_TYPE_LINE, "analog-output-lineout"), { AlwaysOnRules::builtIn }, false },
        { "no port", onBoard, { AlwaysOnRules::builtIn }, false },
        { "HDMI on the same card", withPort(PA_DEVICE_PORT_TYPE_HDMI, "hdmi-output-0"), { fourCC(u"hdmi") }, false },
        { "Bluetooth", { .isHardware = true, .bus = QStringLiteral("bluetooth") }, { AlwaysOnRules::bluetooth }, true },
        { "USB", { .isHardware = true, .deviceClass = QStringLiteral("sound"), .bus = QStringLiteral("usb") },
            { AlwaysOnRules::usb }, true },
        { "USB by its port", withPort(PA_DEVICE_PORT_TYPE_USB, "usb-output"), { AlwaysOnRules::usb }, true },
        { "null sink", { .deviceClass = QStringLiteral("abstract") }, { fourCC(u"virt") }, false },
        { "unknown hardware", { .isHardware = true }, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputRouteReading reading = PulseDeviceRules::routeReading(c.sink);
        EXPECT_EQ(reading, c.reading);
        // Judged on the computed reading, not the expected one, so this follows the whole way from
        // sink to privacy.
        EXPECT_EQ(AlwaysOnRules::isPrivate(reading), c.isPrivate);
    }
}

} // namespace
} // namespace velkin
