#pragma once

#include <QImage>
#include <QString>

namespace velkin {

class ScreenUnseen;

// A picture of a screen that the grab could not read: none at all, or black
// in every pixel, which is what Qt's grab of Xwayland's root gives an X
// program under a Wayland session. Such a picture is never sent as the
// screen.
namespace UnreadScreen {

bool holds(const QImage& picture);
// What a capture throws for it, naming the screen.
ScreenUnseen unseen(const QString& screenName);

} // namespace UnreadScreen

} // namespace velkin
