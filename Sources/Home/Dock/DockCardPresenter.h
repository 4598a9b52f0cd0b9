#pragma once

#include "Core/Motion/EasedValue.h"
#include "Core/Presence/DockCardRules.h"
#include "Core/Presence/DockMotion.h"
#include "Core/Presence/WozzleDockModel.h"
#include "Home/Dock/WozzleFolderWatch.h"
#include "SharedUI/FramePresenter.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velkin {

class WozzleDockState;

// What the dock's card shows: the card of the agent the dock shows (none
// while `isShown` is false), its face's mood at `now`, the listening wave,
// the reply draft, the numbered questions, the pile of its files that still
// lie inside its folder (`files`: roles `path`, `tooltip`, `kind`, `offset`,
// `tilt`, `url`; read again when the card's files or its folder change on
// disk, not at every frame) and its past results (`history`: roles `rowID`, `time`,
// `line`). The card comes and goes with a fade and a small growth from its
// corner nearest the face (`cardOpacity`, `cardScale`), showing the card it
// had while it goes; another agent's card replaces it at once; the wave's
// bars ease to each new level. Motions follow the dock's rules until
// `animationEnd`. Notifies only on a real change.
class DockCardPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/Dock/WozzleDockState.h")

    Q_PROPERTY(velkin::WozzleDockState* state READ state WRITE setState NOTIFY stateChanged)
    // A card is drawn, also while it goes.
    Q_PROPERTY(bool isShown READ isShown NOTIFY frameChanged)
    Q_PROPERTY(double cardOpacity READ cardOpacity NOTIFY frameChanged)
    Q_PROPERTY(double cardScale READ cardScale NOTIFY frameChanged)
    Q_PROPERTY(QString chatID READ chatID NOTIFY frameChanged)
    Q_PROPERTY(QString name READ name NOTIFY frameChanged)
    Q_PROPERTY(QString status READ status NOTIFY frameChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY frameChanged)
    Q_PROPERTY(int hair READ hair NOTIFY frameChanged)
    Q_PROPERTY(int hairStyle READ hairStyle NOTIFY frameChanged)
    Q_PROPERTY(int background READ background NOTIFY frameChanged)
    Q_PROPERTY(int character READ character NOTIFY frameChanged)
    // Whether the face asks its window for frames follows its mood, so the
    // mood is told only when it changes (as `animationEnd` is): told with
    // every frame, the frame its demand brings would tell it again while QML
    // still writes it, a binding loop.
    Q_PROPERTY(int mood READ mood NOTIFY moodChanged)
    Q_PROPERTY(QString body READ body NOTIFY frameChanged)
    Q_PROPERTY(QStringList questions READ questions NOTIFY frameChanged)
    Q_PROPERTY(QStringList nextSteps READ nextSteps NOTIFY frameChanged)
    Q_PROPERTY(bool canFollowUp READ canFollowUp NOTIFY frameChanged)
    Q_PROPERTY(bool isListening READ isListening NOTIFY frameChanged)
    Q_PROPERTY(QVariantList waveBars READ waveBars NOTIFY frameChanged)
    Q_PROPERTY(QString draft READ draft NOTIFY frameChanged)
    // The draft holds more than white space and line breaks.
    Q_PROPERTY(bool canSend READ canSend NOTIFY frameChanged)
    Q_PROPERTY(QString replyPlaceholder READ replyPlaceholder NOTIFY frameChanged)
    Q_PROPERTY(QString micTooltip READ micTooltip NOTIFY frameChanged)
    Q_PROPERTY(bool isHistoryOpen READ isHistoryOpen NOTIFY frameChanged)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY frameChanged)
    Q_PROPERTY(double pileWidth READ pileWidth NOTIFY frameChanged)
    Q_PROPERTY(QAbstractItemModel* files READ files CONSTANT)
    Q_PROPERTY(QAbstractItemModel* history READ history CONSTANT)

public:
    enum class FileKind { Web, Pdf, Image, Other };
    Q_ENUM(FileKind)

    struct FileCard {
        QString path;
        QString tooltip;
        int kind = 0;
        double x = 0;
        double tilt = 0;
        QUrl url;

        QString key() const { return path; }
        bool operator==(const FileCard&) const = default;
    };

    struct HistoryLine {
        QString rowID;
        QString time;
        QString line;

        QString key() const { return rowID; }
        bool operator==(const HistoryLine&) const = default;
    };

    explicit DockCardPresenter(QObject* parent = nullptr);
    ~DockCardPresenter() override;

    WozzleDockState* state() const;
    void setState(WozzleDockState* state);

    bool isShown() const { return m_picture.isShown; }
    double cardOpacity() const { return m_picture.cardOpacity; }
    double cardScale() const { return m_picture.cardScale; }
    const QString& chatID() const { return m_picture.chatID; }
    const QString& name() const { return m_picture.name; }
    const QString& status() const { return m_picture.status; }
    const QColor& accent() const { return m_picture.accent; }
    int hair() const { return m_picture.hair; }
    int hairStyle() const { return m_picture.hairStyle; }
    int background() const { return m_picture.background; }
    int character() const { return m_picture.character; }
    int mood() const { return m_picture.mood; }
    const QString& body() const { return m_picture.body; }
    const QStringList& questions() const { return m_picture.questions; }
    const QStringList& nextSteps() const { return m_picture.nextSteps; }
    bool canFollowUp() const { return m_picture.canFollowUp; }
    bool isListening() const { return m_picture.isListening; }
    const QVariantList& waveBars() const { return m_picture.waveBars; }
    const QString& draft() const { return m_picture.draft; }
    bool canSend() const { return m_picture.canSend; }
    const QString& replyPlaceholder() const { return m_picture.replyPlaceholder; }
    const QString& micTooltip() const { return m_picture.micTooltip; }
    bool isHistoryOpen() const { return m_picture.isHistoryOpen; }
    bool hasHistory() const { return m_picture.hasHistory; }
    double pileWidth() const { return m_picture.pileWidth; }
    QAbstractItemModel* files() { return &m_files; }
    QAbstractItemModel* history() { return &m_history; }

    // A file of the pile, opened through the dock, which checks it again.
    Q_INVOKABLE void openFile(int index);

Q_SIGNALS:
    void stateChanged();
    void moodChanged();

private:
    struct Picture {
        bool isShown = false;
        double cardOpacity = 0;
        double cardScale = 1;
        QString chatID;
        QString name;
        QString status;
        QColor accent;
        int hair = 0;
        int hairStyle = 0;
        int background = 0;
        int character = 0;
        int mood = 0;
        QString body;
        QStringList questions;
        QStringList nextSteps;
        bool canFollowUp = false;
        bool isListening = false;
        QVariantList waveBars;
        QString draft;
        bool canSend = false;
        QString replyPlaceholder;
        QString micTooltip;
        bool isHistoryOpen = false;
        bool hasHistory = false;
        double pileWidth = 0;
        QDateTime animationEnd;

        bool operator==(const Picture&) const = default;
    };

    void refresh() override;
    // The pile of `card`'s files, read from disk only when the card names
    // other files or its folder changed since the last reading.
    QList<FileCard> pileOf(const WozzleDockCard& card);
    // How long a change moves now: not at all while the presenter lands.
    double seconds(DockMotion::Change change) const;

    QPointer<WozzleDockState> m_state;
    // The next reading takes the dock as it is, without motion.
    bool m_lands = true;
    EasedValue m_shown;
    std::array<EasedValue, DockCardRules::waveBarCount> m_bars;
    Picture m_picture;
    RecordListModel<FileCard> m_files;
    // The files and folder of the last pile read, while it still holds.
    std::optional<std::pair<std::optional<QUrl>, QList<WozzleFile>>> m_pileRead;
    QList<FileCard> m_pile;
    WozzleFolderWatch m_folder;
    RecordListModel<HistoryLine> m_history;
};

} // namespace velkin
