#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Support/Calendar.h"
#include "Core/Wozzles/WozzleFile.h"
#include "Core/Wozzles/WozzleLook.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace velkin {

// The status word on an agent's dock card; its raw value is the word shown.
enum class WozzleDockStatus { Done, Asking, Working, Waiting, Paused, Failed, Stopped, Ready };

// The card beside an agent's face in the dock.
struct WozzleDockCard {
    QUuid chatID;
    QString name;
    WozzleLook look;
    WozzleDockStatus status = WozzleDockStatus::Ready;
    // The one line under the name.
    QString body;
    // At most two.
    QStringList nextSteps;
    // The latest run's last three files, newest first.
    QList<WozzleFile> files;
    // The agent's folder, as a directory URL.
    std::optional<QUrl> folder;
    // The latest run's open questions.
    QStringList questions;
    // Whether the card offers a typed or spoken reply.
    bool canFollowUp = false;

    bool operator==(const WozzleDockCard&) const = default;
};

// One past result under a card.
struct WozzleHistoryRow {
    // The message that carries the run.
    QUuid id;
    // The run's finish time, or the message's time when the run has none.
    QDateTime finishedAt;
    // The first line of the reply, spaces and tabs trimmed.
    QString line;

    bool operator==(const WozzleHistoryRow&) const = default;
};

// Which agents show as faces in the dock and what their cards say.
namespace WozzleDockModel {

inline constexpr qsizetype maximumFaces = 6;
inline constexpr qsizetype historyLimit = 5;
inline constexpr qsizetype nextStepLimit = 2;

QString toString(WozzleDockStatus status);
// Exactly the eight words, case-sensitive.
std::optional<WozzleDockStatus> statusFromString(QStringView text);

// The docked, unarchived agent chats, latest docked first (ties in list
// order), at most `maximumFaces`; more docked agents are simply not shown.
QList<Chat> faces(const QList<Chat>& chats);
// The newest message that carries a run record.
std::optional<ConversationMessage> latestWork(const Chat& chat);
// The latest run is waiting or working.
bool isWorking(const Chat& chat);
// Nothing for a chat without an agent profile.
std::optional<WozzleDockCard> card(const Chat& chat);
// What a screen reader calls the card's agent as a face in the dock: its
// name and how its work stands ("Report Scout, working").
QString faceName(const WozzleDockCard& card);
// The done runs, newest first, at most `historyLimit`.
QList<WozzleHistoryRow> history(const Chat& chat);
// "4m 30s · 3:07 PM" over a finished run; nothing while it has no finish time.
std::optional<QString> meta(const WozzleWork& work, const Calendar& calendar);

} // namespace WozzleDockModel

} // namespace velkin
