#pragma once

#include "Core/Support/Calendar.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velkin {

class Clock;
class WozzleDock;

// The agent dock as its views see it: the dock's rules (`WozzleDock`) behind
// the intents the column and the card call, and one `changed` signal after
// every change, on which the views' presenters read what they draw. Chat ids
// cross to QML as text; an id that does not parse does nothing.
class WozzleDockState final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dock controller owns the dock; views are handed its state.")

    Q_PROPERTY(bool isCollapsed READ isCollapsed NOTIFY changed)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY changed)
    // The user asked the desktop for less motion: every change of the dock
    // shows its end at once and the faces hold still.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)

public:
    // The dock and the clock outlive the state; the state observes the dock
    // after whoever did before it (its controller), who observes it again
    // once the state has gone. Clock times are shown in `calendar`.
    WozzleDockState(WozzleDock& dock, const Clock& clock, Calendar calendar, QObject* parent = nullptr);
    ~WozzleDockState() override;

    WozzleDock& dock() const { return m_dock; }
    const Clock& clock() const { return m_clock; }
    const Calendar& calendar() const { return m_calendar; }

    bool isCollapsed() const;
    bool isLocked() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    Q_INVOKABLE void togglePill();
    // A screen reader's press on a face: its card opens as under the pointer.
    Q_INVOKABLE void openCard(const QString& chatID);
    // The keyboard's way through the dock, which the windows follow: Return
    // on a face opens its card and hands the card the keyboard, Escape on a
    // card closes it and hands the keyboard back to its face, and Escape on
    // the faces hands it back to where it came from.
    Q_INVOKABLE void openCardByKeys(const QString& chatID);
    Q_INVOKABLE void closeCardByKeys(const QString& chatID);
    Q_INVOKABLE void leaveByKeys();
    Q_INVOKABLE void toggleHistory();
    Q_INVOKABLE void typing(const QString& text, const QString& chatID);
    Q_INVOKABLE void sendDraft(const QString& chatID);
    Q_INVOKABLE void micTapped(const QString& chatID);
    Q_INVOKABLE void escape(const QString& chatID);
    Q_INVOKABLE void dismiss(const QString& chatID);
    Q_INVOKABLE void send(const QString& text, const QString& chatID);
    Q_INVOKABLE void showMe(const QString& chatID);
    // Opens a file of a docked agent's card, named by its path in the agent's
    // folder. The name comes from the agent, so it is followed only as far as
    // that folder: a file that is missing or lies outside it (through "..",
    // an absolute path or a link) is refused and logged.
    Q_INVOKABLE void openFile(const QString& chatID, const QString& path);

Q_SIGNALS:
    void changed();
    void keyboardToCard();
    void keyboardToFace(const QString& chatID);
    void keyboardLeft();

private:
    WozzleDock& m_dock;
    const Clock& m_clock;
    Calendar m_calendar;
    bool m_reduceMotion = false;
    std::function<void()> m_earlierObserver;
};

} // namespace velkin
