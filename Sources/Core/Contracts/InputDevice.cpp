#include "Core/Contracts/InputDevice.h"

namespace velkin {

std::optional<InputDevice> InputDeviceChoice::resolve(const std::optional<QString>& savedUID,
    const QList<InputDevice>& available, const std::optional<InputDevice>& systemDefault)
{
    if (savedUID) {
        for (const auto& device : available) {
            if (device.uid == *savedUID)
                return device;
        }
    }
    return systemDefault;
}

} // namespace velkin
