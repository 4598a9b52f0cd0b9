#pragma once

#include "Core/Contracts/Announcing.h"
#include "Core/Contracts/WozzleAnnouncementOverlay.h"
#include "Core/Contracts/WozzleDockPresenting.h"
#include "Core/Presence/WozzleAnnouncements.h"
#include "Core/Wozzles/QuietDetecting.h"
#include "Core/Wozzles/WozzleEvent.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

class ChatStore;
class Clock;

// Tells the user about background agents: when one starts, finishes or
// needs an answer, the companion says one short line and may show a bubble,
// and an agent docked for the first time has its face flown in from the
// companion. Announcements wait in a queue and play one at a time, never
// over a turn (the speaker holds them until it is free); one that has grown
// stale, meets a quiet moment or onboarding, lost its chat or was cleared
// is dropped when its turn comes. One per application, on the main thread.
class WozzleAnnouncer final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        ChatStore& store;
        Announcing& speaker;
        WozzleAnnouncementOverlay& overlay;
        // The agent dock; without one no face flies.
        WozzleDockPresenting* dock = nullptr;
        const QuietDetecting& quiet;
        // Whether agents' news may be spoken, and shown beside the cursor.
        std::function<bool()> speaks;
        std::function<bool()> showsBubble;
        std::function<bool()> isOnboarding;
        // Whether the chat is on screen in the home window.
        std::function<bool(const QUuid&)> isChatShown;
        const Clock& clock;
        // Older news is not told.
        std::chrono::milliseconds staleAfter { std::chrono::seconds(120) };
    };

    explicit WozzleAnnouncer(Dependencies dependencies, QObject* parent = nullptr);

    // Told the agent chat whose line starts playing, and nothing when it
    // has ended.
    void setOnSpeaking(std::function<void(std::optional<QUuid>)> onSpeaking);

    // Queues the event's announcement, if it has one; returns at once.
    void handle(const WozzleEvent& event);
    // Drops everything queued; a line waiting for the speaker is refused
    // when its turn comes.
    void clear();

private:
    struct Pending {
        QUuid chatID;
        Announcement announcement;
        bool isRoutine = false;
        QDateTime at;
        int generation = 0;
    };

    void dockAndFly(const QUuid& chatID, bool flies);
    QCoro::Task<void> drain();
    bool isPlayable(const Pending& pending) const;
    void speaking(std::optional<QUuid> chatID);

    Dependencies m_dependencies;
    std::function<void(std::optional<QUuid>)> m_onSpeaking;
    QList<Pending> m_queue;
    bool m_isDraining = false;
    int m_generation = 0;
};

} // namespace velkin
