#include "Capture/HiddenWindowTraces.h"

#include <QPainter>

namespace velkin::HiddenWindowTraces {

namespace {

// The least alpha of a translucent pixel that tells whether the window
// still shows: fainter ones change the screen too little.
constexpr int tellingAlpha = 0x40;
constexpr QRgb paint = 0xFF808080;

bool sameColour(QRgb one, QRgb other)
{
    return ((one ^ other) & 0x00FFFFFF) == 0;
}

// Calls `visit(own, shown, pixel)` for each pixel of the window that lies in
// the picture: the window's own pixel, the screen's as it was cut, and the
// picture's.
template<typename Visit>
void forEachPixel(const HiddenWindow& window, const QImage& picture, QPoint origin, Visit visit)
{
    Q_ASSERT(picture.depth() == 32);
    const QRect inPicture = window.area.translated(-origin) & picture.rect();
    const QPoint offset = origin - window.area.topLeft();
    for (int y = inPicture.top(); y <= inPicture.bottom(); ++y) {
        const auto* own = reinterpret_cast<const QRgb*>(window.own.constScanLine(y + offset.y())) + offset.x();
        const auto* shown = reinterpret_cast<const QRgb*>(window.shown.constScanLine(y + offset.y())) + offset.x();
        const auto* now = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = inPicture.left(); x <= inPicture.right(); ++x)
            visit(own[x], shown[x], now[x], x, y);
    }
}

// The screen not drawn again since the cut, or drawn with a newer frame of
// the window but not yet without it.
bool stillShows(QRgb own, QRgb shown, QRgb now)
{
    const int alpha = qAlpha(own);
    return alpha > 0 && (sameColour(now, shown) || (alpha == 0xFF && sameColour(now, own)));
}

// An opaque pixel in a colour of the screen around the window may show what
// lies beneath as well as the window.
template<typename IsAround>
bool tells(QRgb own, QRgb shown, IsAround isAround)
{
    const int alpha = qAlpha(own);
    return alpha == 0xFF ? sameColour(shown, own) && !isAround(own & 0x00FFFFFF) : alpha >= tellingAlpha;
}

} // namespace

bool shows(const HiddenWindow& window, const QImage& picture, QPoint origin)
{
    qsizetype telling = 0;
    qsizetype showing = 0;
    // A window draws in runs of one colour: a colour's look-up holds for the
    // run (the key is never a colour, which has no alpha).
    QRgb looked = 0xFF000000;
    bool lookedIsAround = false;
    const auto isAround = [&](QRgb colour) {
        if (colour != looked) {
            looked = colour;
            lookedIsAround = window.around.contains(colour);
        }
        return lookedIsAround;
    };
    forEachPixel(window, picture, origin, [&](QRgb own, QRgb shown, QRgb now, int, int) {
        if (!tells(own, shown, isAround))
            return;
        ++telling;
        showing += stillShows(own, shown, now);
    });
    return telling > 0 && 2 * showing >= telling;
}

qsizetype paintOver(const HiddenWindow& window, QImage& picture, QPoint origin)
{
    qsizetype painted = 0;
    // Its own pixels from here on, read and painted in one pass.
    picture.detach();
    forEachPixel(window, picture, origin, [&](QRgb own, QRgb shown, QRgb now, int x, int y) {
        if (!stillShows(own, shown, now))
            return;
        reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = paint;
        ++painted;
    });
    return painted;
}

qsizetype paintOver(const QRegion& area, QImage& picture, QPoint origin)
{
    const QRegion inPicture = area.translated(-origin) & picture.rect();
    if (inPicture.isEmpty())
        return 0;
    picture.detach();
    QPainter painter(&picture);
    qsizetype painted = 0;
    for (const QRect& part : inPicture) {
        painter.fillRect(part, QColor::fromRgb(paint));
        painted += qsizetype(part.width()) * part.height();
    }
    return painted;
}

} // namespace velkin::HiddenWindowTraces
