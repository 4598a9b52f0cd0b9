#pragma once

#include <QObject>
#include <QTimer>

class QScreen;

namespace velkin {

// Hears the application's screens being added, removed, made primary or
// resized, and says so once per burst: plugging in a monitor brings several
// of these signals within one turn of the event loop, and whoever lays out
// windows per screen wants to do it once, after the last of them.
class ScreenChangeWatcher final : public QObject {
    Q_OBJECT
public:
    // Which changes of a screen's geometry count. The work area (the screen
    // less panels and docks) matters only to windows placed inside it.
    enum class Geometry { Frame, FrameAndWorkArea };

    explicit ScreenChangeWatcher(Geometry geometry, QObject* parent = nullptr);

Q_SIGNALS:
    void screensChanged();

private:
    void watch(QScreen* screen);

    Geometry m_geometry;
    QTimer m_settle;
};

} // namespace velkin
