#pragma once

#include "Core/Notch/NotchElement.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// What the notch window of one display shows: the one element that applies
// now, and for the resting mark whether the news badge and a closing pill
// go over it.
class NotchRootPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(double displayID READ displayID WRITE setDisplayID NOTIFY displayIDChanged)
    Q_PROPERTY(Element element READ element NOTIFY elementChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY restingChanged)
    // The badge's digits and what it says in words.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY restingChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY restingChanged)
    Q_PROPERTY(bool showsClosingPill READ showsClosingPill NOTIFY restingChanged)
    // The companion's colour: the drop highlight's outline.
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    // NotchElement, for QML.
    enum class Element { Home, IntroBar, TextBox, Hello, Notice, Peek, Resting, DropTarget, Pill };
    Q_ENUM(Element)

    explicit NotchRootPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    double displayID() const { return m_displayID; }
    void setDisplayID(double displayID);

    Element element() const { return m_element; }
    bool showsBadge() const { return m_showsBadge; }
    QString badgeText() const;
    QString badgeLabel() const;
    bool showsClosingPill() const { return m_showsClosingPill; }
    QColor color() const { return m_color; }

Q_SIGNALS:
    void stateChanged();
    void displayIDChanged();
    void elementChanged();
    void restingChanged();
    void colorChanged();

private:
    void refresh();

    QPointer<NotchState> m_state;
    double m_displayID = 0;
    Element m_element = Element::Pill;
    bool m_showsBadge = false;
    int m_newsCount = 0;
    bool m_showsClosingPill = false;
    QColor m_color;
};

} // namespace velkin
