#pragma once

#include "Core/Routines/RoutineArchiving.h"
#include "Core/Support/DamagedFile.h"

#include <QString>

namespace velkin {

// The routines in `routines.json`: {"routines": [...]}, written compactly and
// atomically. Nothing is read or created before the first load or save.
class FileRoutineArchive final : public RoutineArchiving {
public:
    static constexpr QStringView fileName = u"routines.json";

    explicit FileRoutineArchive(QString directory);

    const QString& directory() const { return m_directory; }
    QString path() const;

    // A missing file is no routines. A file that cannot be read or decoded is
    // set aside as "routines.json.corrupt" (an older backup there is kept
    // under a numbered name) and loads as no routines, so the next save
    // starts a fresh file without destroying the damaged one. Both are
    // logged.
    QList<Routine> load() override;

    // Creates the folder when missing; a failure leaves the previous file. A
    // list that cannot be encoded is not written and fails with EINVAL. A
    // damaged file that could not be set aside is never written over: each
    // save tries to move it again first and fails as the move did.
    DataFile::WriteResult save(const QList<Routine>& routines) override;

private:
    QString m_directory;
    DamagedFile m_damaged;
};

} // namespace velkin
