#pragma once

#include "Home/NotchStateLink.h"
#include "SharedUI/FramePresenter.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// One line of the shortcuts popover: an action, how it is pressed, and the
// caps of its current keys.
struct ShortcutsPopoverLine {
    QString title;
    QString kind;
    QStringList caps;

    // The line as a screen reader reads it: "Talk, Hold, Right Ctrl, Right Alt".
    QString spoken() const { return (QStringList { title, kind } + caps).join(QStringLiteral(", ")); }

    QString key() const { return title; }
    bool operator==(const ShortcutsPopoverLine&) const = default;
};

// The shortcuts popover and the delete confirmation over the home window:
// the current keys of talking, text mode and dictation, the words of both
// cards, and the popover's fade in and out at `now`.
class HomeOverlaysPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString editLabel READ editLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString deleteLabel READ deleteLabel CONSTANT)
    // A chat waits for the delete confirmation.
    Q_PROPERTY(bool isDeletePending READ isDeletePending NOTIFY isDeletePendingChanged)
    // The popover shows while open and while it fades out.
    Q_PROPERTY(bool showsPopover READ showsPopover NOTIFY frameChanged)
    Q_PROPERTY(double popoverOpacity READ popoverOpacity NOTIFY frameChanged)

public:
    explicit HomeOverlaysPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    QAbstractItemModel* rows() { return &m_rows; }
    bool isDeletePending() const { return m_isDeletePending; }
    bool showsPopover() const { return m_fade.shows; }
    double popoverOpacity() const { return m_fade.opacity; }
    static QString title();
    static QString editLabel();
    static QString cancelLabel();
    static QString deleteLabel();

    // "Edit": the shortcuts settings page, in home.
    Q_INVOKABLE void edit();

Q_SIGNALS:
    void stateChanged();
    void isDeletePendingChanged();

private:
    struct Fade {
        bool shows = false;
        double opacity = 0;
        QDateTime animationEnd;
        bool operator==(const Fade&) const = default;
    };

    void refresh() override;
    void refreshCards();

    QPointer<NotchState> m_state;
    RecordListModel<ShortcutsPopoverLine> m_rows;
    bool m_isDeletePending = false;
    Fade m_fade;
};

} // namespace velkin
