#include "Agents/ScriptedMemoryServer.h"

namespace velkin {

QCoro::Task<void> ScriptedMemoryServer::answer(QString call)
{
    calls.append(call);
    co_await m_sleeper.sleep(delay);
    auto& failures = m_failures[call];
    if (!failures.isEmpty())
        throw failures.takeFirst();
}

void ScriptedMemoryServer::add(const RememberedLine& line)
{
    QString& text = line.file == MemoryFile::Profile ? memory.profile : memory.volatileText;
    text += QStringLiteral("- ") + line.line + u'\n';
}

QCoro::Task<MemoryFiles> ScriptedMemoryServer::fetch()
{
    co_await answer(QStringLiteral("fetch"));
    // A copy: QCoro 0.8 moves from a named object given to co_return.
    co_return MemoryFiles(memory);
}

QCoro::Task<MemoryFiles> ScriptedMemoryServer::save(QString profile, QString volatileText, qint64 baseRevision)
{
    co_await answer(QStringLiteral("save"));
    if (baseRevision != memory.revision)
        throw MemoryServerError(MemoryServerError::Changed {});
    memory = { tidy(profile), tidy(volatileText), memory.revision + 1 };
    // A copy: QCoro 0.8 moves from a named object given to co_return.
    co_return MemoryFiles(memory);
}

QCoro::Task<MemoryFiles> ScriptedMemoryServer::remember(RememberedLine line)
{
    co_await answer(QStringLiteral("remember"));
    add(line);
    memory.revision += 1;
    // A copy: QCoro 0.8 moves from a named object given to co_return.
    co_return MemoryFiles(memory);
}

QCoro::Task<MemoryFiles> ScriptedMemoryServer::update(MemoryUpdateRequest request)
{
    co_await answer(QStringLiteral("update"));
    updates.append(request);
    for (const RememberedLine& line : request.remembered)
        add(line);
    for (const MemoryChat& chat : request.chats)
        memory.volatileText += QStringLiteral("- Talked about ") + chat.title + u'\n';
    memory.revision += 1;
    // A copy: QCoro 0.8 moves from a named object given to co_return.
    co_return MemoryFiles(memory);
}

QCoro::Task<MemoryFiles> ScriptedMemoryServer::forget()
{
    co_await answer(QStringLiteral("forget"));
    memory = { QString(), QString(), memory.revision + 1 };
    // A copy: QCoro 0.8 moves from a named object given to co_return.
    co_return MemoryFiles(memory);
}

} // namespace velkin
