#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Integrations/AppActionPermission.h"
#include "Core/Wozzles/ComputerPermission.h"
#include "Core/Wozzles/WozzleFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velkin {

// One run of a background agent, stored on the agent's reply message.
struct WozzleWork {
    enum class State { Waiting, Working, Done, Failed, Stopped };

    State state = State::Waiting;
    QString taskID;
    QStringList progress;
    QDateTime startedAt;
    std::optional<QDateTime> finishedAt;
    QList<WozzleFile> files;
    QStringList nextSteps;
    std::optional<ComputerPermission> computer;
    QList<AppActionPermission> appActions;
    std::optional<QUuid> routineID;
    // True only when the user asked for the stop (not at quit or time-out).
    bool stoppedByUser = false;
    QStringList questions;

    bool operator==(const WozzleWork&) const = default;

    // The run is working and waits for the user's computer-use answer.
    bool isAskingForComputer() const;
    // The app-action question the working run waits on: its last app-action
    // permission while that still asks (an older one still asking is not it).
    std::optional<AppActionPermission> askingAppAction() const;
    bool isAskingForApp() const;
    // The progress lines as shown, with a line for each answered computer-use
    // or app-action question put in where the user answered it.
    QStringList displayedProgress() const;

    // Waiting and working runs are live; done, failed and stopped are final.
    static bool isUnfinished(State state);

    static QString toString(State state);
    static std::optional<State> stateFromString(QStringView text);

    JSONValue toJson() const;
    static WozzleWork fromJson(const JSONValue& json);
};

} // namespace velkin
