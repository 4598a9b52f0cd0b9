#include "Agents/MemoryMirror.h"

#include "Core/Contracts/MemoryServerError.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

#include <QPointer>

namespace velkin {

namespace {

MemoryFolder::Texts textsOf(const MemoryFiles& files)
{
    return { files.profile, files.volatileText };
}

// Called in a catch block for an exception that no memory call is meant to
// throw: the sync goes on, but the fault is on record.
void logUnexpected(const QString& doing)
{
    qCWarning(Log::agents()).noquote()
        << QStringLiteral("Syncing the memory failed unexpectedly while %1: %2").arg(doing, errorText(std::current_exception()));
}

// The server's answer to `call`, or nothing when the call failed. The
// server's refusals, a lost connection and a signed-out session are expected
// and leave the mirror as it is until the next sync.
template<typename Call>
QCoro::Task<std::optional<MemoryFiles>> answerOf(Call call)
{
    try {
        co_return co_await call();
    } catch (const Error&) {
    } catch (...) {
        logUnexpected(QStringLiteral("fetching"));
    }
    co_return std::nullopt;
}

} // namespace

MemoryMirror::MemoryMirror(Dependencies dependencies, QString directory, QString stateFile, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_folder(std::move(directory), std::move(stateFile))
    , m_state(m_folder.readState())
    , m_saves({ SavedData::Memory, [this] { saveState(); } })
{
}

MemoryFolder::Texts MemoryMirror::local() const
{
    return m_folder.local(m_state.lastSynced);
}

bool MemoryMirror::isEdited(const MemoryFolder::Texts& texts) const
{
    return texts != textsOf(m_state.lastSynced);
}

MemoryFiles MemoryMirror::current() const
{
    const MemoryFolder::Texts texts = local();
    return { MemoryRules::clipAtLine(texts.profile, MemoryRules::profileLimit),
        MemoryRules::clipAtLine(texts.volatileText, MemoryRules::volatileLimit), m_state.lastSynced.revision };
}

void MemoryMirror::saveState()
{
    const DataFile::WriteResult saved = m_folder.saveState(m_state);
    const std::optional<DataFile::WriteResult> unwritten = std::exchange(m_unwritten, std::nullopt);
    m_saves.settle(saved || !unwritten ? saved : *unwritten);
}

void MemoryMirror::note(const DataFile::WriteResult& written)
{
    if (!written)
        m_unwritten = written;
}

void MemoryMirror::take(const MemoryFiles& latest, bool writeProfile, bool writeVolatile)
{
    const MemoryFolder::Texts before = local();
    MemoryFiles synced = latest;
    const auto mirror = [&](MemoryFile file, bool write, QString& syncedText, const QString& held) {
        if (!write)
            return;
        const DataFile::WriteResult written = m_folder.write(file, syncedText);
        if (written)
            return;
        note(written);
        syncedText = held;
        synced.revision = m_state.lastSynced.revision;
    };
    mirror(MemoryFile::Profile, writeProfile, synced.profile, before.profile);
    mirror(MemoryFile::Volatile, writeVolatile, synced.volatileText, before.volatileText);
    m_state.lastSynced = synced;
}

void MemoryMirror::receive(const MemoryFiles& files, const MemoryFolder::Texts& before, int epoch)
{
    if (epoch != m_epoch)
        return;
    // The user changed a file while the request was under way, or the files
    // held an unsent edit when it started: their text wins for now.
    if (local() != before || isEdited(before))
        return;
    take(files, true, true);
}

QCoro::Task<bool> MemoryMirror::pushIfEdited()
{
    note(m_folder.restoreMissing(m_state.lastSynced));
    MemoryFolder::Texts sent = local();
    if (!isEdited(sent))
        co_return true;
    if (m_isPushing)
        co_return false;

    QPointer guard(this);
    m_isPushing = true;
    const int epoch = m_epoch;
    std::optional<MemoryFiles> answer;
    // A save refused because the server moved on is tried once more on the
    // server's revision; sending the old base revision again would be refused
    // for ever.
    for (int attempt = 0; attempt < 2 && !answer; ++attempt) {
        bool isConflict = false;
        try {
            auto saving = m_dependencies.server.save(sent.profile, sent.volatileText, m_state.lastSynced.revision);
            answer = co_await saving;
        } catch (const MemoryServerError& error) {
            isConflict = std::holds_alternative<MemoryServerError::Changed>(error.reason());
        } catch (const Error&) {
            // Not saved this time: the edit stays in the files for the next push.
        } catch (...) {
            logUnexpected(QStringLiteral("saving"));
        }
        if (!guard)
            co_return false;
        if (answer || !isConflict || attempt > 0 || epoch != m_epoch)
            break;
        co_await rebase(epoch);
        if (!guard)
            co_return false;
        sent = local();
        if (!isEdited(sent) || epoch != m_epoch)
            break;
    }
    m_isPushing = false;
    if (epoch != m_epoch)
        co_return false;
    if (!answer)
        co_return !isEdited(local());

    if (local() == sent) {
        // The files show the server's version of the text, which may differ
        // from what was sent.
        take(*answer, true, true);
    } else {
        // A newer edit stays in the file and goes with the next push.
        m_state.lastSynced = { sent.profile, sent.volatileText, answer->revision };
    }
    saveState();
    co_return true;
}

QCoro::Task<void> MemoryMirror::rebase(int epoch)
{
    QPointer guard(this);
    auto fetching = answerOf([this] { return m_dependencies.server.fetch(); });
    const std::optional<MemoryFiles> latest = co_await fetching;
    if (!guard || !latest || epoch != m_epoch)
        co_return;
    const MemoryFolder::Texts texts = local();
    take(*latest, texts.profile == m_state.lastSynced.profile, texts.volatileText == m_state.lastSynced.volatileText);
    saveState();
}

QCoro::Task<void> MemoryMirror::pull()
{
    QPointer guard(this);
    const bool pushed = co_await pushIfEdited();
    if (!guard || !pushed)
        co_return;
    const int epoch = m_epoch;
    const MemoryFolder::Texts before = local();
    auto fetching = answerOf([this] { return m_dependencies.server.fetch(); });
    const std::optional<MemoryFiles> answer = co_await fetching;
    if (!guard || !answer || epoch != m_epoch)
        co_return;
    m_state.lastPulledAt = m_dependencies.clock.now();
    receive(*answer, before, epoch);
    saveState();
}

QCoro::Task<void> MemoryMirror::refreshIfNeeded()
{
    const auto pulledAt = m_state.lastPulledAt;
    const qint64 age = pulledAt ? pulledAt->msecsTo(m_dependencies.clock.now()) : 0;
    if (!pulledAt || age >= std::chrono::milliseconds(MemoryRules::pullAgeSeconds).count())
        co_await pull();
    else
        co_await pushIfEdited();
}

QCoro::Task<bool> MemoryMirror::update(MemoryUpdateRequest request)
{
    QPointer guard(this);
    const int epoch = m_epoch;
    const MemoryFolder::Texts before = local();
    auto updating = m_dependencies.server.update(std::move(request));
    const MemoryFiles answer = co_await updating;
    if (!guard || epoch != m_epoch)
        co_return false;
    receive(answer, before, epoch);
    saveState();
    co_return true;
}

QCoro::Task<void> MemoryMirror::remember(QList<RememberedLine> lines)
{
    QPointer guard(this);
    m_state.rememberedAt = m_dependencies.clock.now();
    saveState();
    const int epoch = m_epoch;
    co_await pushIfEdited();
    if (!guard)
        co_return;

    for (const RememberedLine& line : lines) {
        if (epoch != m_epoch)
            break;
        const MemoryFolder::Texts before = local();
        auto remembering = answerOf([this, line] { return m_dependencies.server.remember(line); });
        const std::optional<MemoryFiles> answer = co_await remembering;
        if (!guard)
            co_return;
        if (answer) {
            receive(*answer, before, epoch);
        } else if (epoch == m_epoch) {
            m_state.pending.append(line);
            if (m_state.pending.size() > MemoryRules::maximumPending)
                m_state.pending = m_state.pending.sliced(m_state.pending.size() - MemoryRules::maximumPending);
        }
    }
    if (epoch == m_epoch)
        saveState();
}

QCoro::Task<bool> MemoryMirror::forget()
{
    QPointer guard(this);
    const int epoch = m_epoch;
    auto forgetting = answerOf([this] { return m_dependencies.server.forget(); });
    const std::optional<MemoryFiles> answer = co_await forgetting;
    if (!guard || !answer)
        co_return false;
    // A local copy cleared meanwhile (the sign-in ended) stays cleared.
    if (epoch != m_epoch)
        co_return true;
    m_state.pending.clear();
    m_state.rememberedAt.reset();
    take(*answer, true, true);
    saveState();
    co_return true;
}

QCoro::Task<QString> MemoryMirror::prepareFolder()
{
    QPointer guard(this);
    const QString folder = directory();
    co_await pushIfEdited();
    if (guard)
        note(m_folder.restoreMissing(m_state.lastSynced));
    co_return folder;
}

void MemoryMirror::clear()
{
    m_folder.removeAll();
    m_state = MemoryState();
    m_unwritten.reset();
    ++m_epoch;
}

void MemoryMirror::updateState(const std::function<void(MemoryState&)>& change)
{
    change(m_state);
    saveState();
}

} // namespace velkin
