#pragma once

#include "Core/Notch/NotchElement.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class FrameClock;
class NotchState;

// What the notch window of one display shows: the one element that applies
// now, and for the resting mark whether the news badge and a closing pill
// go over it. The quick peek and the badge pop in (fading in and growing
// from a smaller size) when they come while the window is up, and pop out
// the same way back when they go; the badge's digits roll to a new count.
// `clock` dates each change and `now` is the frame drawn.
class NotchRootPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_MOC_INCLUDE("SharedUI/FrameClock.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(double displayID READ displayID WRITE setDisplayID NOTIFY displayIDChanged)
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(Element element READ element NOTIFY elementChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY restingChanged)
    // The badge's digits and what it says in words.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY restingChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY restingChanged)
    Q_PROPERTY(bool showsClosingPill READ showsClosingPill NOTIFY restingChanged)
    // The companion's colour: the drop highlight's outline.
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    // The pop of the quick peek (about its top centre) and of the badge
    // (about its own centre) at `now`, in or out, and when every motion has
    // settled. A peek or badge that went is still drawn while it pops out.
    Q_PROPERTY(double peekScale READ peekScale NOTIFY entranceChanged)
    Q_PROPERTY(double peekOpacity READ peekOpacity NOTIFY entranceChanged)
    Q_PROPERTY(bool isPeekLeaving READ isPeekLeaving NOTIFY entranceChanged)
    Q_PROPERTY(double badgeScale READ badgeScale NOTIFY entranceChanged)
    Q_PROPERTY(double badgeOpacity READ badgeOpacity NOTIFY entranceChanged)
    Q_PROPERTY(bool isBadgeLeaving READ isBadgeLeaving NOTIFY entranceChanged)
    // The roll of the badge's digits from `previousBadgeText` (0) to
    // `badgeText` (1).
    Q_PROPERTY(QString previousBadgeText READ previousBadgeText NOTIFY restingChanged)
    Q_PROPERTY(double badgeRoll READ badgeRoll NOTIFY entranceChanged)
    // Notifies only when the end moves: a new end asks the clock for a
    // frame at once, which must not ask for the end again.
    Q_PROPERTY(QDateTime entranceEnds READ entranceEnds NOTIFY entranceEndsChanged)

public:
    // NotchElement, for QML.
    enum class Element { Home, IntroBar, TextBox, Hello, Notice, Peek, Resting, DropTarget, Pill };
    Q_ENUM(Element)

    explicit NotchRootPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    double displayID() const { return m_displayID; }
    void setDisplayID(double displayID);
    FrameClock* clock() const;
    void setClock(FrameClock* clock);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);

    Element element() const { return m_element; }
    bool showsBadge() const { return m_showsBadge; }
    QString badgeText() const;
    QString badgeLabel() const;
    bool showsClosingPill() const { return m_showsClosingPill; }
    QColor color() const { return m_color; }
    double peekScale() const;
    double peekOpacity() const;
    bool isPeekLeaving() const;
    double badgeScale() const;
    double badgeOpacity() const;
    bool isBadgeLeaving() const;
    QString previousBadgeText() const;
    double badgeRoll() const;
    QDateTime entranceEnds() const;

Q_SIGNALS:
    void stateChanged();
    void displayIDChanged();
    void clockChanged();
    void nowChanged();
    void entranceChanged();
    void entranceEndsChanged();
    void elementChanged();
    void restingChanged();
    void colorChanged();

private:
    // Only a change of the state itself pops the peek or the badge in or
    // out or rolls the digits; a window made, or moved to another display,
    // shows what applies at once.
    enum class Entrance { Pops, Shows };
    void refresh(Entrance entrance = Entrance::Shows);
    // The clock's time now, or none without a clock.
    QDateTime stamp() const;
    double progress(const QDateTime& since, double response) const;
    // How far the peek and the badge have popped in: 1 when shown, 0 gone.
    double peekShown() const;
    double badgeShown() const;
    bool isBefore(const QDateTime& end) const;

    QPointer<NotchState> m_state;
    double m_displayID = 0;
    Element m_element = Element::Pill;
    bool m_showsBadge = false;
    // The count the badge shows, kept while it pops out, and the one it
    // rolls from.
    int m_newsCount = 0;
    int m_previousCount = 0;
    bool m_showsClosingPill = false;
    QColor m_color;
    QPointer<FrameClock> m_clock;
    QDateTime m_now;
    QDateTime m_peekSince;
    QDateTime m_peekLeftAt;
    QDateTime m_badgeSince;
    QDateTime m_badgeLeftAt;
    QDateTime m_countChangedAt;
};

} // namespace velkin
