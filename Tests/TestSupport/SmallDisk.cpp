/*
 * Mounts a size-limited tmpfs over a temporary folder, and lets a test fill it, empty it again or
 * turn it read-only. The mount lasts from constructor to destructor; m_folder, being a member, is
 * removed after the destructor's body has unmounted it.
 */
#include "TestSupport/SmallDisk.h"

#include "TestSupport/TestProcess.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace velkin {

namespace {

QByteArray options(qint64 bytes)
{
    return "size=" + QByteArray::number(bytes) + ",mode=0700";
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
    : m_path(m_folder.path())
    , m_bytes(bytes)
{
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options(bytes).constData()) != 0)
        throw TestEnvironmentError(std::string("a small tmpfs could not be mounted: ") + std::strerror(errno));
}

bool SmallDisk::mountOrSkip(std::optional<SmallDisk>& disk, qint64 bytes)
{
    try {
        disk.emplace(bytes);
        return true;
    } catch (const TestEnvironmentError& error) {
        // GTEST_SKIP returns from the function it stands in, which must return void, hence the
        // lambda. It ends the lambda alone, so a test that gets false has to return by itself.
        [&] { GTEST_SKIP() << error.what(); }();
        return false;
    }
}

SmallDisk::~SmallDisk()
{
    // Lazily, should a file still be open on it; the folder is then empty.
    ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int filler = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (filler < 0)
        throw TestEnvironmentError(std::string("the filler could not be made: ") + std::strerror(errno));
    // Page by page, then byte by byte into the last page the filler began.
    const QByteArray page(4096, 'f');
    // Each size is written until a write fails, then halved: 4096, 2048, and so on to 1, after
    // which 1 / 2 is 0 and the loop ends.
    for (qint64 size = page.size(); size > 0; size /= 2) {
        while (::write(filler, page.constData(), size_t(size)) > 0) { }
    }
    ::close(filler);
}

void SmallDisk::makeRoom()
{
    QFile::remove(filePath(QStringLiteral(".filler")));
}

void SmallDisk::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    // The remount passes the size and mode again, which is why m_bytes is kept.
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", flags, options(m_bytes).constData()) != 0)
        throw TestEnvironmentError(std::string("the small tmpfs could not be mounted again: ") + std::strerror(errno));
}

} // namespace velkin
