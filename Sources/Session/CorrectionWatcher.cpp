/*
 * Compares a field's text right after a paste with its text at the end of a timed watch, and
 * passes on the words the corrections rule finds. watch() closes the previous watch and detaches
 * run(), which takes the baseline and then keeps refreshing the latest text. The timeout and the
 * next paste both end in finish(), which empties m_current, so a watch is learned from once.
 */
#include "Session/CorrectionWatcher.h"

#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

CorrectionWatcher::CorrectionWatcher(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

void CorrectionWatcher::watch(QString inserted)
{
    // This cancels the token the older coroutine holds, so it has to come before the new token is
    // assigned.
    finish();
    m_stop = CancelToken();
    detach(run(std::move(inserted), m_stop), this, Log::input());
}

// The field is found and read right after the paste; each later read that
// gives nothing (another field or application has the focus) ends the watch
// early, with the last text read.
QCoro::Task<void> CorrectionWatcher::run(QString inserted, CancelToken stop)
{
    // The watcher can be destroyed during a co_await, so the guard is checked before members are
    // touched again.
    QPointer guard(this);
    auto finding = m_dependencies.reader.focusedField();
    const std::shared_ptr<FocusedField> field = co_await finding;
    if (!guard || stop.isCancelled() || !field)
        co_return;
    auto reading = field->read();
    const std::optional<FieldText> baseline = co_await reading;
    if (!guard || stop.isCancelled() || !baseline)
        co_return;
    // The latest text starts as the baseline, so a watch ended before its first poll compares
    // equal texts.
    m_current = Watch { inserted, field, *baseline, baseline->text };

    const QDateTime deadline = m_dependencies.clock.now().addMSecs(m_config.window.count());
    while (m_dependencies.clock.now() < deadline) {
        co_await m_dependencies.sleeper.sleep(m_config.interval, stop);
        if (!guard || stop.isCancelled())
            co_return;
        if (!m_current)
            break;
        auto again = m_current->field->read();
        const std::optional<FieldText> now = co_await again;
        if (!guard || stop.isCancelled())
            co_return;
        if (!now || !m_current)
            break;
        m_current->latest = now->text;
    }
    finish();
}

void CorrectionWatcher::finish()
{
    m_stop.cancel();
    if (!m_current)
        return;
    // Emptied before the callbacks run, so a finish() called from learn finds nothing left to do.
    const Watch watch = *std::exchange(m_current, std::nullopt);
    const QStringList words = DictationCorrections::learned(
        watch.inserted, watch.baseline, watch.latest, m_dependencies.isOrdinaryWord);
    if (words.isEmpty())
        return;
    qCInfo(Log::input()).noquote() << QStringLiteral("Dictation learned %1 word(s)").arg(words.size());
    for (const QString& word : words)
        m_dependencies.learn(word);
}

} // namespace velkin
