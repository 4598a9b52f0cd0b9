#pragma once

#include "Overlay/OverlayDesktop.h"

#include <QObject>

#include <memory>

class QScreen;

namespace velkin {

class MotionPreference;
class PointerMotionWatch;
class ScreenChangeWatcher;

// The desktop as Qt sees it: one display per QScreen, named by the screen's
// name, and the pointer, both turned from Qt's virtual desktop (y down from
// the primary screen's top) into global screen points once, here; the
// pointer's motion as the X server reports it (`PointerMotionWatch`), where
// it can. The motion preference is the caller's and outlives the desktop.
class QtOverlayDesktop final : public QObject, public OverlayDesktop {
    Q_OBJECT
public:
    explicit QtOverlayDesktop(const MotionPreference& motion, QObject* parent = nullptr);
    ~QtOverlayDesktop() override;

    QList<OverlayDisplay> displays() const override;
    QPointF mouseLocation() const override;
    bool callOnPointerMotion(std::function<void()> moved) override;
    void cancelPointerMotionCall() override;
    bool reducesMotion() const override;
    void setDisplaysChangedHandler(std::function<void()> handler) override;

    // The screen of a display; none when it has gone.
    QScreen* screen(quint32 displayID) const;

private:
    const MotionPreference& m_motion;
    std::function<void()> m_handler;
    // The overlay covers whole screens; their work areas do not matter.
    ScreenChangeWatcher* m_screens;
    // None where the X server cannot report motion.
    std::unique_ptr<PointerMotionWatch> m_pointerMotion;
};

} // namespace velkin
