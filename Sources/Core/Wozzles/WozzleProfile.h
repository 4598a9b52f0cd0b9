#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Wozzles/WozzleIdentity.h"
#include "Core/Wozzles/WozzleLook.h"
#include "Core/Wozzles/WozzleRoutineSuggestion.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velkin {

// Who an agent is and what the runtime remembers about it between runs. A
// chat that carries a profile is an agent chat.
struct WozzleProfile {
    QString name;
    QString job;
    QStringList intro;
    QStringList suggestions;
    WozzleLook look;
    QString folderPath;
    // The agent program's thread from the last run, resumed by the next one.
    std::optional<QString> codexThreadID;
    // Fingerprints of the memory and rules texts the agent program last got.
    std::optional<QString> memoryHash;
    std::optional<QString> rulesHash;
    std::optional<WozzleRoutineSuggestion> routineSuggestion;

    // The profile of a new agent; the identity's fallback flag is not kept.
    static WozzleProfile fromIdentity(const WozzleIdentity& identity, QString folderPath);

    QUrl folderURL() const;

    bool operator==(const WozzleProfile&) const = default;

    JSONValue toJson() const;
    static WozzleProfile fromJson(const JSONValue& json);
};

} // namespace velkin
