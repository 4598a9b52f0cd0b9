/*
 * Declares the presenter through which QML reads the intro bar: `state` and `now` are written in,
 * the colour, end time and mark size are read out. The outputs are cached by refresh(), so reading
 * them computes nothing.
 */
#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The onboarding intro bar at `now`: the companion's colour, the size of its
// play mark popping in, and until when it moves.
class IntroBarPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(QColor color READ color NOTIFY barChanged)
    Q_PROPERTY(QDateTime settledAt READ settledAt NOTIFY barChanged)
    Q_PROPERTY(QSizeF buddySize READ buddySize NOTIFY buddySizeChanged)

public:
    explicit IntroBarPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);

    QColor color() const { return m_color; }
    QDateTime settledAt() const { return m_settledAt; }
    QSizeF buddySize() const { return m_buddySize; }

Q_SIGNALS:
    void stateChanged();
    void nowChanged();
    // Covers both `color` and `settledAt`, even when only one of them changed.
    void barChanged();
    void buddySizeChanged();

private:
    void refresh();

    // Turns null by itself when the state is destroyed; refresh() then treats it as no bar.
    QPointer<NotchState> m_state;
    QDateTime m_now;
    QColor m_color;
    // Kept so that refresh() notices a new showing in the same colour.
    QDateTime m_shownAt;
    QDateTime m_settledAt;
    QSizeF m_buddySize;
};

} // namespace velkin
