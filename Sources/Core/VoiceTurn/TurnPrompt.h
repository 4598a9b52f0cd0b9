#pragma once

#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Integrations/AppActionDetail.h"
#include "Core/Contracts/SuggestionOnScreen.h"
#include "Core/Wozzles/WozzleRosterEntry.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Settings/SettingID.h"
#include "Core/Walkthrough/PausedWalkthrough.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// What goes into the system prompt of one voice or typed turn. Each block is
// given only when the turn offers it.
struct TurnPrompt {
    struct Approval {
        QString question;
        QList<AppActionDetail> details;
        bool operator==(const Approval&) const = default;
    };

    // The base prompt every turn starts from.
    QString base;
    // The memory block when the memory is known; otherwise the notes alone.
    std::optional<MemoryFiles> memory;
    QStringList userNotes;
    std::optional<QList<WozzleRosterEntry>> wozzles;
    bool acting = false;
    std::optional<ConnectedApps> apps;
    std::optional<QMap<SettingID, QString>> settings;
    bool spotify = false;
    bool reading = false;
    std::optional<SuggestionOnScreen> suggestion;
    std::optional<Approval> approval;
    std::optional<PausedWalkthrough> pausedWalkthrough;
    std::optional<AppGuideMatch> guide;
    // The turn has no picture of the screen, which this desktop does not show.
    bool screenUnseen = false;
    // What is going on right now; always the prompt's last line.
    std::optional<QString> note;

    bool operator==(const TurnPrompt&) const = default;

    // The base extended block by block in the fixed order: memory (or the
    // notes), agents, acting, apps, settings, music, reading, the suggestion
    // on screen, the waiting approval, the paused walkthrough, the app guide,
    // the unseen screen and last the note.
    QString text() const;
};

} // namespace velkin
