#pragma once

#include "Agents/WozzleRunner.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Contracts/WozzleAnnouncementOverlay.h"
#include "Core/Contracts/WozzleDockPresenting.h"
#include "Core/Intro/IntroSpawn.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Carries out the intro video's spawn cue: the user's first agent, made from
// the cue's identity, started on a first task that names the user, docked,
// and greeted by a triangle flown to its face. A cue for an agent the user
// already has (same name, ignoring case and surrounding blanks) makes
// nothing. Main thread only.
class IntroSpawner final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        WozzleRunner& runner;
        ChatStore& store;
        // Absent when there is no dock of faces.
        WozzleDockPresenting* dock = nullptr;
        WozzleAnnouncementOverlay& overlay;
        std::function<QString()> fullName;
    };

    explicit IntroSpawner(Dependencies dependencies, QObject* parent = nullptr)
        : QObject(parent)
        , m_dependencies(std::move(dependencies))
    {
    }

    // Returns once the new agent has landed in the dock.
    QCoro::Task<void> spawn(IntroSpawn spawn);

    // The agent chats made here, in order.
    const QList<QUuid>& spawned() const { return m_spawned; }

private:
    Dependencies m_dependencies;
    QList<QUuid> m_spawned;
};

} // namespace velkin
