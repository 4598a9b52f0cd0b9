#pragma once

#include <QObject>

class QScreen;
class QWindow;

namespace velkin {

// Keeps a top-level window's size in points when it moves to a screen of
// another scale. Qt's X11 platform keeps a moved window's pixels, so on a
// monitor of twice the scale it would show at half its size (and at twice
// it the other way); this resizes it by the ratio of the two scales, once
// Qt has taken the new screen. A child of the window it follows; main
// thread only.
class WindowScaleFollower final : public QObject {
    Q_OBJECT
public:
    explicit WindowScaleFollower(QWindow& window);

private:
    void screenChanged(QScreen* screen);

    QWindow& m_window;
    double m_ratio;
};

} // namespace velkin
