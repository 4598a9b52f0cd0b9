#pragma once

#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The top of an agent chat's page: the agent's introduction lines and, until
// the user writes in the chat, its suggested first tasks as sticky notes
// (`notes`: roles `text`, `topInk`, `bottomInk`, `angle`) and its proposed routine
// as the last note. Nothing shows on a chat without an agent, nor while
// older messages of the chat are not loaded. Notifies only on a real change.
class WozzleIntroPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY pictureChanged)
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY pictureChanged)
    Q_PROPERTY(QStringList introLines READ introLines NOTIFY pictureChanged)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY pictureChanged)
    Q_PROPERTY(bool hasRoutine READ hasRoutine NOTIFY pictureChanged)
    Q_PROPERTY(QString routineRepeats READ routineRepeats NOTIFY pictureChanged)
    Q_PROPERTY(QString routineTask READ routineTask NOTIFY pictureChanged)
    Q_PROPERTY(QColor routineTop READ routineTop NOTIFY pictureChanged)
    Q_PROPERTY(QColor routineBottom READ routineBottom NOTIFY pictureChanged)
    Q_PROPERTY(double routineAngle READ routineAngle NOTIFY pictureChanged)
    Q_PROPERTY(QAbstractItemModel* notes READ notes CONSTANT)

public:
    struct Note {
        int position = 0;
        QString text;
        QColor top;
        QColor bottom;
        double angle = 0;

        QString key() const { return QString::number(position); }
        bool operator==(const Note&) const = default;
    };

    explicit WozzleIntroPresenter(QObject* parent = nullptr);
    ~WozzleIntroPresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);

    bool isShown() const { return m_picture.isShown; }
    bool hasMessages() const { return m_picture.hasMessages; }
    const QStringList& introLines() const { return m_picture.introLines; }
    bool showsNotes() const { return m_picture.showsNotes; }
    bool hasRoutine() const { return m_picture.hasRoutine; }
    const QString& routineRepeats() const { return m_picture.routineRepeats; }
    const QString& routineTask() const { return m_picture.routineTask; }
    const QColor& routineTop() const { return m_picture.routineTop; }
    const QColor& routineBottom() const { return m_picture.routineBottom; }
    double routineAngle() const { return m_picture.routineAngle; }
    QAbstractItemModel* notes() { return &m_notes; }

    // Gives the agent the task of the note at `index`.
    Q_INVOKABLE void send(int index);
    Q_INVOKABLE void acceptRoutine();

Q_SIGNALS:
    void stateChanged();
    void pictureChanged();

private:
    struct Picture {
        bool isShown = false;
        bool hasMessages = false;
        QStringList introLines;
        bool showsNotes = false;
        bool hasRoutine = false;
        QString routineRepeats;
        QString routineTask;
        QColor routineTop;
        QColor routineBottom;
        double routineAngle = 0;

        bool operator==(const Picture&) const = default;
    };

    void refresh();

    QPointer<NotchState> m_state;
    Picture m_picture;
    RecordListModel<Note> m_notes;
};

} // namespace velkin
