#pragma once

#include "Core/Account/SignInOutcome.h"
#include "Providers/SignedInSession.h"
#include "Providers/WebSheetResult.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Runs one sign-in attempt from start to end: probe, sheet, callback, redeem,
// save. Every outside step is a callback, so the flow itself touches neither
// the network nor a window; nothing is saved unless the redeem succeeds.
struct SignInRunner {
    using Probe = std::function<QCoro::Task<bool>()>;
    using OpenSheet = std::function<QCoro::Task<WebSheetResult>(QUrl)>;
    // Trades the ticket and the verifier for a session; may fail.
    using Redeem = std::function<QCoro::Task<SignedInSession>(QString ticket, QString verifier)>;
    using Save = std::function<void(SignedInSession)>;
    using MakeText = std::function<QString()>;

    SignInRunner(QUrl baseURL, Probe isServerReachable, OpenSheet openSheet, Redeem redeem, Save save,
        MakeText makeState = {}, MakeText makeVerifier = {});

    QUrl baseURL;
    Probe isServerReachable;
    OpenSheet openSheet;
    Redeem redeem;
    Save save;
    MakeText makeState;
    MakeText makeVerifier;

    // Never fails. The state and verifier are made anew for each run and
    // live only inside it; the run works on its own copy of the fields.
    QCoro::Task<SignInOutcome> run() const;
};

} // namespace velkin
