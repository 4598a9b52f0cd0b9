/*
 * Keeps two memory texts and a revision in plain fields. Each operation runs the failure check
 * first, so a set failure leaves texts, revision and recorded updates untouched.
 */
#include "TestSupport/FakeMemoryServer.h"

namespace velkin {

QCoro::Task<MemoryFiles> FakeMemoryServer::fetch()
{
    check();
    co_return current();
}

QCoro::Task<MemoryFiles> FakeMemoryServer::save(QString profile, QString volatileText, qint64 baseRevision)
{
    check();
    // Any mismatch is refused before a write: at revision 5, a base of 4 or 6 throws.
    if (baseRevision != files.revision)
        throw MemoryServerError(MemoryServerError::Changed {});
    files.profile = std::move(profile);
    files.volatileText = std::move(volatileText);
    ++files.revision;
    co_return current();
}

QCoro::Task<MemoryFiles> FakeMemoryServer::remember(RememberedLine line)
{
    check();
    QString& text = line.file == MemoryFile::Profile ? files.profile : files.volatileText;
    // Only later lines get a newline first: "a" then "b" on empty text gives "- a", newline, "-
    // b".
    text += (text.isEmpty() ? QStringLiteral("- ") : QStringLiteral("\n- ")) + line.line;
    ++files.revision;
    co_return current();
}

QCoro::Task<MemoryFiles> FakeMemoryServer::update(MemoryUpdateRequest request)
{
    check();
    // The request is only recorded; the texts stay as they are while the revision moves.
    updates.append(std::move(request));
    ++files.revision;
    co_return current();
}

QCoro::Task<MemoryFiles> FakeMemoryServer::forget()
{
    check();
    files.profile.clear();
    files.volatileText.clear();
    ++files.revision;
    co_return current();
}

} // namespace velkin
