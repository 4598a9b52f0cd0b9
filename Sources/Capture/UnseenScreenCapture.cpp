#include "Capture/UnseenScreenCapture.h"

#include "Core/Contracts/ScreenUnseen.h"

namespace velkin {

QCoro::Task<QList<DisplayCapture>> UnseenScreenCapture::captureAllDisplays()
{
    throw ScreenUnseen(QStringLiteral("this is a Wayland session, whose screen X programs cannot read (Xwayland "
                                      "holds only the X windows, on black), and no desktop portal gives a picture of it"));
    co_return {};
}

} // namespace velkin
