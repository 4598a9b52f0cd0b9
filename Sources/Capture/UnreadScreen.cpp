#include "Capture/UnreadScreen.h"

#include "Core/Contracts/ScreenUnseen.h"

namespace velkin {

bool UnreadScreen::holds(const QImage& picture)
{
    if (picture.isNull())
        return true;
    const QImage rgb = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((row[x] & 0xffffff) != 0)
                return false;
        }
    }
    return true;
}

ScreenUnseen UnreadScreen::unseen(const QString& screenName)
{
    return ScreenUnseen(QStringLiteral("the X server lets no program read the screen \"%1\" (as Xwayland does under "
                                       "a Wayland session), and the picture Qt grabbed of it is blank")
                            .arg(screenName));
}

} // namespace velkin
