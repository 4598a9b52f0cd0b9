#pragma once

#include <QRectF>

namespace velkin {

// The agent dock's two floating windows: the column of faces and the card of
// one agent beside it. Frames are global screen points with y growing upward.
// Neither window takes the keyboard unless the card's reply field asks for it.
class WozzleDockPanels {
public:
    virtual ~WozzleDockPanels() = default;

    // Moves the column to `frame` and puts it on screen.
    virtual void showColumn(const QRectF& frame) = 0;
    virtual void hideColumn() = 0;

    virtual bool isCardShown() const = 0;
    virtual QRectF cardFrame() const = 0;
    virtual void setCardFrame(const QRectF& frame) = 0;
    virtual void showCard() = 0;
    virtual void hideCard() = 0;
    // The height the card wants at its ideal size, without the panel's margin.
    virtual double cardContentHeight() = 0;
    // The card gives up the keyboard and stays on screen; nothing happens
    // when it does not hold the keyboard, or holds it by the user's keys.
    virtual void releaseKeyboard() = 0;
};

} // namespace velkin
