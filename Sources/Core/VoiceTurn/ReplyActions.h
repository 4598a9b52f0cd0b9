#pragma once

#include "Core/Conversation/ResponseTag.h"
#include "Core/Settings/SettingID.h"
#include "Core/Spotify/SpotifyRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// What the turn offered the model, and what the user said, as far as they
// decide which of a reply's tags are acted on.
struct ReplyFacts {
    // The transcript only asked to wait.
    bool isHold = false;
    bool agentsAvailable = false;
    bool appsReady = false;
    bool canAct = false;
    bool canShowSetting = false;
    bool hasMusic = false;

    bool operator==(const ReplyFacts&) const = default;
};

// The tags of a finished reply that set something going, with the
// exclusions between them: a hand-off (or the mere hand-off tag) rules out
// apps, acting, the setting and music; a hold phrase rules out the
// hand-off, new agents, apps, acting and music; a setting rules out a
// walkthrough. The turn still runs them in its fixed order, where apps and
// acting end it.
struct ReplyActions {
    std::optional<WozzleTarget> handOff;
    // Jobs of new agents; never together with a hand-off.
    std::optional<QStringList> newWozzles;
    std::optional<QString> appsGoal;
    std::optional<QString> actGoal;
    std::optional<SettingID> setting;
    // Whether step tags may start a walkthrough.
    bool mayPlanWalkthrough = true;
    std::optional<SpotifyRequest> music;

    bool operator==(const ReplyActions&) const = default;

    static ReplyActions from(const QList<ResponseTag>& tags, const ReplyFacts& facts);
};

} // namespace velkin
