#pragma once

#include "Core/Motion/EasedValue.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// Where the chat's list is while it glides to a place it was sent to: from
// where it stands, easing out, a little quicker when it follows a reply at
// the bottom than for the jump button or a message asked for; at once when
// the user asked the desktop for less motion. The list draws `y` at the
// frames asked for while `isGliding`; a new glide turns from where the list
// is, and the list stops a glide when the user takes over.
class ChatScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(double y READ y NOTIFY yChanged)
    Q_PROPERTY(bool isGliding READ isGliding NOTIFY isGlidingChanged)

public:
    enum class Reason { Follow, Jump, Request };
    Q_ENUM(Reason)

    explicit ChatScroller(QObject* parent = nullptr);

    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    double y() const { return m_y; }
    bool isGliding() const { return m_isGliding; }

    // Glides from `from` to `to`, starting at the present frame.
    Q_INVOKABLE void glide(double from, double to, velkin::ChatScroller::Reason reason);
    // Leaves the list where it is.
    Q_INVOKABLE void stop();
    // Where `key` (with `modifiers`) moves the list from `at`, within `top`
    // and `bottom`, for a view `pageHeight` high; NaN for a key that does not
    // scroll it.
    Q_INVOKABLE static double keyTarget(int key, int modifiers, double at, double top, double bottom, double pageHeight);

Q_SIGNALS:
    void nowChanged();
    void reduceMotionChanged();
    void yChanged();
    void isGlidingChanged();
    // A glide ran its course (not stopped).
    void landed();

private:
    void setGliding(bool gliding);
    void draw();

    QDateTime m_now;
    bool m_reduceMotion = false;
    EasedValue m_motion;
    double m_y = 0;
    bool m_isGliding = false;
    bool m_starting = false;
};

} // namespace velkin
