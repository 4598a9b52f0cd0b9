#pragma once

#include "SharedUI/FramePresenter.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// One routine of the agent, as its row shows it.
struct RoutineLine {
    QString id;
    QString title;
    QString schedule;
    QString status;
    // Not while a run of it is going or about to start.
    bool canRunNow = false;
    bool isPaused = false;

    QString key() const { return id; }
    bool operator==(const RoutineLine&) const = default;
};

// One finished run of the agent, as its result row shows it.
struct ResultLine {
    QString messageID;
    bool isRoutine = false;
    QString firstLine;
    // "1 file", "3 files", or empty without files.
    QString files;
    QString time;

    QString key() const { return messageID; }
    bool operator==(const ResultLine&) const = default;
};

// The profile page of the agent chat on screen at `now`: its face, name and
// job, its routines with their buttons and the question before one goes,
// and its finished results, newest first, as many as the state shows.
class WozzleProfilePresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)

    Q_PROPERTY(QString name READ name NOTIFY frameChanged)
    Q_PROPERTY(QString job READ job NOTIFY frameChanged)
    Q_PROPERTY(int hair READ hair NOTIFY frameChanged)
    Q_PROPERTY(int hairStyle READ hairStyle NOTIFY frameChanged)
    Q_PROPERTY(int background READ background NOTIFY frameChanged)
    Q_PROPERTY(int character READ character NOTIFY frameChanged)
    // Idle in still pictures.
    Q_PROPERTY(int mood READ mood NOTIFY frameChanged)
    // Empty once the agent has a routine.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY frameChanged)
    Q_PROPERTY(QAbstractItemModel* routines READ routines CONSTANT)
    Q_PROPERTY(QAbstractItemModel* results READ results CONSTANT)
    Q_PROPERTY(bool hasMoreResults READ hasMoreResults NOTIFY frameChanged)
    Q_PROPERTY(bool isDeletePending READ isDeletePending NOTIFY frameChanged)
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY frameChanged)
    Q_PROPERTY(QString deleteDetail READ deleteDetail NOTIFY frameChanged)

    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
    Q_PROPERTY(QString editLookLabel READ editLookLabel CONSTANT)
    Q_PROPERTY(QString routinesHeading READ routinesHeading CONSTANT)
    Q_PROPERTY(QString resultsHeading READ resultsHeading CONSTANT)
    Q_PROPERTY(QString runNowLabel READ runNowLabel CONSTANT)
    Q_PROPERTY(QString pauseLabel READ pauseLabel CONSTANT)
    Q_PROPERTY(QString resumeLabel READ resumeLabel CONSTANT)
    Q_PROPERTY(QString deleteLabel READ deleteLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString seeMoreLabel READ seeMoreLabel CONSTANT)
    Q_PROPERTY(QString routineMark READ routineMark CONSTANT)

public:
    explicit WozzleProfilePresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);

    const QString& name() const { return m_name; }
    const QString& job() const { return m_job; }
    int hair() const { return m_hair; }
    int hairStyle() const { return m_hairStyle; }
    int background() const { return m_background; }
    int character() const { return m_character; }
    int mood() const { return m_mood; }
    const QString& emptyText() const { return m_emptyText; }
    QAbstractItemModel* routines() { return &m_routines; }
    QAbstractItemModel* results() { return &m_results; }
    const QList<RoutineLine>& routineLines() const { return m_routines.rows(); }
    const QList<ResultLine>& resultLines() const { return m_results.rows(); }
    bool hasMoreResults() const { return m_hasMoreResults; }
    bool isDeletePending() const { return m_isDeletePending; }
    const QString& deleteQuestion() const { return m_deleteQuestion; }
    const QString& deleteDetail() const { return m_deleteDetail; }

    static QString backLabel();
    static QString editLookLabel();
    static QString routinesHeading();
    static QString resultsHeading();
    static QString runNowLabel();
    static QString pauseLabel();
    static QString resumeLabel();
    static QString deleteLabel();
    static QString cancelLabel();
    static QString seeMoreLabel();
    static QString routineMark();

    Q_INVOKABLE void back();
    Q_INVOKABLE void editLook();
    // Routine and message ids as text; one that is not the agent's does nothing.
    Q_INVOKABLE void runNow(const QString& routineID);
    Q_INVOKABLE void togglePause(const QString& routineID);
    Q_INVOKABLE void askDelete(const QString& routineID);
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void openResult(const QString& messageID);
    Q_INVOKABLE void seeMore();

Q_SIGNALS:
    void stateChanged();

private:
    void refresh() override;
    const RoutineLine* routine(const QString& id) const;

    QPointer<NotchState> m_state;
    QString m_name;
    QString m_job;
    int m_hair = 0;
    int m_hairStyle = 0;
    int m_background = 0;
    int m_character = 0;
    int m_mood = 0;
    QString m_emptyText;
    RecordListModel<RoutineLine> m_routines;
    RecordListModel<ResultLine> m_results;
    bool m_hasMoreResults = false;
    bool m_isDeletePending = false;
    QString m_deleteQuestion;
    QString m_deleteDetail;
};

} // namespace velkin
