#pragma once

#include "Core/HomeLayout/WozzleViewMotion.h"
#include "Core/Wozzles/WozzleLook.h"
#include "SharedUI/FrameDemand.h"
#include "SharedUI/MascotEnums.h"
#include "SharedUI/OverhangingItem.h"

#include <QDateTime>

#include <functional>

namespace velkin {

// What the agent face and the agent mascot share: the look, the mood and
// the motion it brings. A moving view redraws when `now` changes; whoever
// shows it feeds `now` (a window's frame clock) every `frameInterval`
// seconds, or gives it the window's `clock`, of which the view then asks
// those frames itself and takes their time without a binding to carry it
// (a QML binding of a time reads the time zone twice). The pose is read
// from the seconds since 1 January 2001 UTC, so that every view in one mood
// moves in step. A still view has a `frameInterval` of 0 and ignores `now`.
class WozzleView : public OverhangingItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int hair READ hair WRITE setHair NOTIFY lookChanged)
    Q_PROPERTY(velkin::MascotEnums::HairStyle hairStyle READ hairStyle WRITE setHairStyle NOTIFY lookChanged)
    Q_PROPERTY(int background READ background WRITE setBackground NOTIFY lookChanged)
    Q_PROPERTY(velkin::MascotEnums::Character character READ character WRITE setCharacter NOTIFY lookChanged)
    Q_PROPERTY(bool eyesClosed READ eyesClosed WRITE setEyesClosed NOTIFY eyesClosedChanged)
    Q_PROPERTY(velkin::MascotEnums::Mood mood READ mood WRITE setMood NOTIFY motionChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY motionChanged)
    // The platform's reduce-motion setting, fed by the window that shows the view.
    Q_PROPERTY(bool systemReduceMotion READ systemReduceMotion WRITE setSystemReduceMotion NOTIFY motionChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(double frameInterval READ frameInterval NOTIFY motionChanged)
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    explicit WozzleView(QQuickItem* parent = nullptr);

    const WozzleLook& look() const { return m_look; }
    void setLook(const WozzleLook& look);

    int hair() const { return m_look.hair(); }
    void setHair(int hair);
    MascotEnums::HairStyle hairStyle() const { return MascotEnums::HairStyle(m_look.style()); }
    void setHairStyle(MascotEnums::HairStyle style);
    int background() const { return m_look.background(); }
    void setBackground(int background);
    MascotEnums::Character character() const { return MascotEnums::Character(m_look.character()); }
    void setCharacter(MascotEnums::Character character);

    bool eyesClosed() const { return m_eyesClosed; }
    void setEyesClosed(bool closed);
    MascotEnums::Mood mood() const { return MascotEnums::Mood(m_motion.mood); }
    void setMood(MascotEnums::Mood mood);
    bool reduceMotion() const { return m_motion.reduceMotion; }
    void setReduceMotion(bool reduce);
    bool systemReduceMotion() const { return m_motion.systemReduceMotion; }
    void setSystemReduceMotion(bool reduce);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    double frameInterval() const { return m_motion.frameInterval().value_or(0); }
    FrameClock* clock() const { return m_frames.clock(); }
    void setClock(FrameClock* clock);

Q_SIGNALS:
    void lookChanged();
    void eyesClosedChanged();
    void motionChanged();
    void nowChanged();
    void clockChanged();

protected:
    // Derived views still themselves for reasons of their own.
    void setHeld(bool held);
    // Derived views tell how many device pixels across they draw.
    void setPixels(double pixels);
    WozzlePose pose() const;
    double headOpenness(const WozzlePose& pose) const { return WozzleViewMotion::eyeOpenness(pose, m_eyesClosed); }
    // Turns and scales the painter by the pose about `pivot`.
    static void turn(QPainter& painter, const QPointF& pivot, const WozzlePose& pose);
    // The pose may have changed (the time moved on, or the motion changed):
    // draws the view again, or as much of it as moved.
    virtual void repose();

private:
    // Applies the change, then redraws and notifies when it changed anything.
    void changeMotion(const std::function<void(WozzleViewMotion&)>& change);

    // Asks the clock, if any, for frames while the view moves.
    void askForFrames();

    WozzleLook m_look;
    bool m_eyesClosed = false;
    WozzleViewMotion m_motion;
    QDateTime m_now;
    FrameDemand m_frames;
};

} // namespace velkin
