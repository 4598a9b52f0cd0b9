#pragma once

#include "Core/Support/CancelToken.h"
#include "Core/Support/OneShot.h"
#include "Providers/WebSheetResult.h"

#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

class Sleeper;

// A web page shown for signing in, as one awaitable call: the page opens in
// the user's browser, and the sheet ends when the page sends the browser to
// the application's own scheme (a second launch forwards that link here),
// when the owner cancels, or when no link came back in time, since a browser
// never says that the user closed the page. Shows one page at a time:
// opening another cancels the first. Whichever ending comes first resumes the
// caller, once; the others change nothing. Main thread.
class WebSheet final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Shows the page in the user's browser; false when none could be
        // started.
        std::function<bool(const QUrl&)> openBrowser;
        Sleeper& sleeper;
    };

    struct Config {
        // How long a page waits for its link before it counts as closed.
        std::chrono::milliseconds timeLimit { std::chrono::minutes(10) };
    };

    WebSheet(Dependencies dependencies, Config config, QObject* parent = nullptr);
    // Ends a page still open as cancelled.
    ~WebSheet() override;

    // Never fails: a browser that would not start is `Failed`, a cancel or a
    // page left without an answer is `Cancelled`.
    QCoro::Task<WebSheetResult> open(QUrl url);
    // Ends the page in progress, if any, as cancelled.
    void cancel();
    // A link of the application's scheme has come back: it ends the page in
    // progress. False when no page was waiting, so the link went nowhere.
    bool deliver(const QString& link);

private:
    // Hands the result to the waiting caller, forgetting the page first:
    // the caller resumes inside this call.
    bool finish(WebSheetResult result);

    Dependencies m_dependencies;
    Config m_config;
    std::optional<OneShot<WebSheetResult>> m_waiting;
    CancelToken m_timeLimit;
};

} // namespace velkin
