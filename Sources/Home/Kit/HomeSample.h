#pragma once

#include "Core/Integrations/AppDirectory.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/Kit/SnapshotClock.h"
#include "Home/NotchState.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class SuggestionStore;

// The chats of the three agents the dock's pictures show.
struct HomeSampleAgents {
    QUuid working;
    QUuid shippy;
    QUuid research;
};

// The sample the snapshot pictures draw home, its suggestions and the dock
// from: three conversations, the sample user and home open on its empty page
// five seconds ago, the website chat still unread; the sample agents and
// suggestions are added on demand. Everything lives in memory, so nothing
// of the user's is read or written.
class HomeSample {
    // No app of this machine: the sources read the catalogue's names. First,
    // so that it outlasts the state that reads it.
    AppDirectory m_apps;

public:
    HomeSample();
    HomeSample(const HomeSample&) = delete;
    HomeSample& operator=(const HomeSample&) = delete;

    // A chat store over `clock` that saves nothing and takes its ids from a
    // fixed sequence, so that what an id decides (the colours of an agent's
    // notes, the moments of a face's blinks) comes out the same every run.
    static std::shared_ptr<ChatStore> makeStore(const Clock& clock, Sleeper& sleeper);
    // The five sample agents, revealed, each with its chats and runs, their
    // folders `folder`.
    static HomeSampleAgents addWozzles(ChatStore& store, const QString& folder);
    static WozzleProfile dailyRadar(const QString& folder);
    // A run of `chat` begun and finished with `text`, its end values set by
    // `change`.
    static QUuid finishedRun(ChatStore& store, const QUuid& chat, const QString& task, const QString& text,
        const std::function<void(WozzleWork&)>& change);
    // The folder `name` in a temporary folder of this process's own, which
    // goes when the process ends: runs at once share none of it.
    static QString tempFolder(const QString& name);
    // The temporary folder `name` holding the two files the sample agents
    // made, one byte each; failures are ignored, since the pictures read only
    // whether the files exist.
    static QString deliverables(const QString& name);

    // The sample agents, then the day's batch of three suggestions for Idea
    // Lab, Daily Radar and Skill Scout, the apps named as the app names them.
    void addSuggestions(const QString& folder);
    std::optional<QUuid> firstChat() const;

    SnapshotClock clock;
    // The moment drawn, which `clock` leaves when it stamps the samples.
    SnapshotClock drawn;
    SystemSleeper sleeper;
    std::shared_ptr<ChatStore> store;
    NotchState state;
    // The day's batch, once added.
    std::shared_ptr<SuggestionStore> suggestions;

private:
    void exchange(qint64 secondsAgo, const QString& question, const QString& reply);
};

} // namespace velkin
