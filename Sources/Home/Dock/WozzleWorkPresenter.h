#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Wozzles/WozzleWork.h"
#include "Home/Dock/WozzleFolderWatch.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// What the chat page draws for an agent's run (the reply message
// `messageID` of the chat the state shows): the progress toggle and lines
// (`lines`: roles `line`, `symbol`), the status line, the allow card of the
// question the run waits on, the finished reply with its meta line, its
// files (`files`: roles `path`, `name`, `kindLine`, `kind`, `url`, `exists`),
// its questions and its next steps. A reply without a run record is drawn
// as a run still waiting. Every control calls the state. Notifies only on a
// real change.
class WozzleWorkPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString messageID READ messageID WRITE setMessageID NOTIFY messageIDChanged)
    Q_PROPERTY(RunState runState READ runState NOTIFY pictureChanged)
    Q_PROPERTY(QString text READ text NOTIFY pictureChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY pictureChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY pictureChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY pictureChanged)
    Q_PROPERTY(bool statusPulses READ statusPulses NOTIFY pictureChanged)
    Q_PROPERTY(AllowCard allowCard READ allowCard NOTIFY pictureChanged)
    // The card's question as styled text, the action and the app in bold.
    Q_PROPERTY(QString question READ question NOTIFY pictureChanged)
    // The same question as a screen reader reads it.
    Q_PROPERTY(QString questionWords READ questionWords NOTIFY pictureChanged)
    Q_PROPERTY(QStringList details READ details NOTIFY pictureChanged)
    Q_PROPERTY(QString meta READ meta NOTIFY pictureChanged)
    Q_PROPERTY(QString questionsHeader READ questionsHeader NOTIFY pictureChanged)
    Q_PROPERTY(QStringList questions READ questions NOTIFY pictureChanged)
    Q_PROPERTY(bool showsAnswerHint READ showsAnswerHint NOTIFY pictureChanged)
    Q_PROPERTY(QStringList nextSteps READ nextSteps NOTIFY pictureChanged)
    Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
    Q_PROPERTY(QAbstractItemModel* files READ files CONSTANT)

public:
    enum class RunState { Waiting, Working, Done, Failed, Stopped };
    Q_ENUM(RunState)
    // The question card a working run shows; the computer question comes
    // first when both are open.
    enum class AllowCard { None, Computer, AppAction };
    Q_ENUM(AllowCard)

    struct Line {
        int position = 0;
        QString line;
        QString symbol;

        QString key() const { return QString::number(position); }
        bool operator==(const Line&) const = default;
    };

    struct FileCard {
        QString path;
        QString name;
        QString kindLine;
        int kind = 0;
        QUrl url;
        bool exists = false;

        QString key() const { return path; }
        bool operator==(const FileCard&) const = default;
    };

    explicit WozzleWorkPresenter(QObject* parent = nullptr);
    ~WozzleWorkPresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    const QString& messageID() const { return m_messageID; }
    void setMessageID(const QString& messageID);

    RunState runState() const { return m_picture.runState; }
    const QString& text() const { return m_picture.text; }
    const QString& progressLabel() const { return m_picture.progressLabel; }
    bool isExpanded() const { return m_picture.isExpanded; }
    const QString& statusText() const { return m_picture.statusText; }
    bool statusPulses() const { return m_picture.statusPulses; }
    AllowCard allowCard() const { return m_picture.allowCard; }
    const QString& question() const { return m_picture.question; }
    const QString& questionWords() const { return m_picture.questionWords; }
    const QStringList& details() const { return m_picture.details; }
    const QString& meta() const { return m_picture.meta; }
    const QString& questionsHeader() const { return m_picture.questionsHeader; }
    const QStringList& questions() const { return m_picture.questions; }
    bool showsAnswerHint() const { return m_picture.showsAnswerHint; }
    const QStringList& nextSteps() const { return m_picture.nextSteps; }
    QAbstractItemModel* lines() { return &m_lines; }
    QAbstractItemModel* files() { return &m_files; }

    Q_INVOKABLE void toggleProgress();
    // Answers the question of the shown card.
    Q_INVOKABLE void answer(bool allow);
    Q_INVOKABLE void tapNextStep(const QString& step);
    // Puts the reply's own text on the clipboard.
    Q_INVOKABLE void copyText();
    // Opens an existing file through the state, which checks it again.
    Q_INVOKABLE void openFile(int index);

Q_SIGNALS:
    void stateChanged();
    void messageIDChanged();
    void pictureChanged();

private:
    struct Picture {
        RunState runState = RunState::Waiting;
        QString text;
        QString progressLabel;
        bool isExpanded = false;
        QString statusText;
        bool statusPulses = false;
        AllowCard allowCard = AllowCard::None;
        QString question;
        QString questionWords;
        QStringList details;
        QString meta;
        QString questionsHeader;
        QStringList questions;
        bool showsAnswerHint = false;
        QStringList nextSteps;

        bool operator==(const Picture&) const = default;
    };

    void refresh();

    QPointer<NotchState> m_state;
    QString m_messageID;
    WozzleWork m_work;
    Picture m_picture;
    RecordListModel<Line> m_lines;
    RecordListModel<FileCard> m_files;
    // The shown files are read again when they change on disk.
    WozzleFolderWatch m_folder;
};

} // namespace velkin
