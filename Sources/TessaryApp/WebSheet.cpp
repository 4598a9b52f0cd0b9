/*
 * Turns a page opened in the browser into one awaited result. Opening stores a one-shot and starts
 * a timer coroutine on a copy of it; links, cancels and a failed start go through finish, while
 * the timer resolves the one-shot directly.
 */
#include "TessaryApp/WebSheet.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"

namespace velkin {

namespace {

// Ends the page as cancelled once its time is up, unless it ended before.
// Touches no sheet: the page's result and its timer are all it holds.
QCoro::Task<void> expire(Sleeper& sleeper, std::chrono::milliseconds limit, OneShot<WebSheetResult> waiting,
    CancelToken timer)
{
    co_await sleeper.sleep(limit, timer);
    if (timer.isCancelled())
        co_return;
    if (waiting.resolve(WebSheetResult { WebSheetResult::Cancelled {} }))
        qCInfo(Log::session()).noquote() << QStringLiteral("Web sheet ended: no callback in time");
}

} // namespace

WebSheet::WebSheet(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

WebSheet::~WebSheet()
{
    cancel();
}

QCoro::Task<WebSheetResult> WebSheet::open(QUrl url)
{
    cancel();
    OneShot<WebSheetResult> waiting;
    // Stored before the browser is asked: the failure branch below answers through finish, which
    // does nothing while no page is waiting.
    m_waiting = waiting;
    // Each page needs a fresh token, since finish cancelled the previous one.
    m_timeLimit = CancelToken();
    if (m_dependencies.openBrowser(url)) {
        detach(expire(m_dependencies.sleeper, m_config.timeLimit, waiting, m_timeLimit), this, Log::session());
    } else {
        qCWarning(Log::session()).noquote() << QStringLiteral("Web sheet did not start");
        finish(WebSheetResult { WebSheetResult::Failed {} });
    }
    co_return co_await waiting;
}

void WebSheet::cancel()
{
    finish(WebSheetResult { WebSheetResult::Cancelled {} });
}

bool WebSheet::deliver(const QString& link)
{
    return finish(WebSheetResult { WebSheetResult::Callback { link } });
}

bool WebSheet::finish(WebSheetResult result)
{
    if (!m_waiting)
        return false;
    // A caller resumed below may open another page, which clearing the member afterwards would
    // wipe out.
    OneShot<WebSheetResult> waiting = *std::exchange(m_waiting, std::nullopt);
    m_timeLimit.cancel();
    // After a time-out the member is still set but its one-shot is spent, so a late link gets
    // false here.
    return waiting.resolve(std::move(result));
}

} // namespace velkin
