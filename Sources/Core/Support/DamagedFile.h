#pragma once

#include <QLoggingCategory>
#include <QString>

namespace velkin {

// A store's file that held something unreadable, kept from being saved over:
// it is set aside as "<file>.corrupt" (`DataFile::setAside`) before anything
// else is written at its path, and where it cannot be moved (a disk gone
// read-only), every save of the store fails with the move's error, and
// tries the move again first, until it works or the file is gone. Both
// outcomes are logged. One per store.
class DamagedFile {
public:
    // `name` names the file in the log ("routines file"); `log` is the
    // store's category.
    DamagedFile(QString name, const QLoggingCategory& log);

    // The file at `path` did not read or decode: sets it aside.
    void setAside(const QString& path);

    // Before a save of `path`: 0 when the save may write it, otherwise the
    // error (errno) the save fails with.
    int blockedSave(const QString& path);

private:
    // Whether the damaged file is out of the way.
    bool moveAway(const QString& path);

    QString m_name;
    const QLoggingCategory& m_log;
    // The error of the last failed move of a damaged file still in place.
    int m_error = 0;
};

} // namespace velkin
