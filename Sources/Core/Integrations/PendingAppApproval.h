#pragma once

#include "Core/Integrations/AppActionApproval.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/AppsHistory.h"
#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// A voice turn's write waiting for the user's spoken or tapped yes, with
// everything needed to resume the turn's apps loop afterwards.
struct PendingAppApproval {
    static constexpr QStringView sayYes = u"Say yes to go ahead.";

    // What the user asked the turn to do.
    QString goal;
    QString turnID;
    AppsHistory history;
    // What to run on a yes.
    QString action;
    JSONValue::Object arguments;
    AppActionApproval approval;
    std::optional<QString> account;

    bool operator==(const PendingAppApproval&) const = default;

    // The display name of the approval's app.
    QString appName(const AppNames& names) const;
    // "Can I send email in Gmail?"
    QString question(const AppNames& names) const;
    // The question, up to two rows, the extra recipients and `sayYes`.
    QString spokenQuestion(const AppNames& names) const;
    // The question and one line per row, for the chat.
    QString chatText(const AppNames& names) const;
};

} // namespace velkin
