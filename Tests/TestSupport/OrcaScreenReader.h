#pragma once

#include "TestSupport/TestProcess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

namespace velkin {

// Debian's Orca on one test's desktop: started on the X server, session bus
// and accessibility bus of `environment`, speaking to no device, with its
// debug log in a folder of its own; stopped by its process id when the
// object goes. What it presents is what its log says it spoke, which is what
// a blind user hears. Never started with --replace, which ends every Orca of
// the user, other tests' too.
class OrcaScreenReader {
public:
    // Starts it and waits until it listens to the bus; throws
    // TestEnvironmentError saying why it could not.
    explicit OrcaScreenReader(const QProcessEnvironment& environment);
    ~OrcaScreenReader();
    OrcaScreenReader(const OrcaScreenReader&) = delete;
    OrcaScreenReader& operator=(const OrcaScreenReader&) = delete;

    qint64 pid() const { return m_process->pid(); }

    // Everything it presented since it started, one utterance an entry, in
    // the order it spoke them.
    QStringList presented() const;
    // How many utterances it presented so far: a mark for `presentedSince`
    // and `waitToPresent`.
    qsizetype mark() const { return presented().size(); }
    QStringList presentedSince(qsizetype mark) const { return presented().mid(mark); }
    // Whether an utterance after `mark` that contains `words` came within
    // `limit`, scaled for this machine (TestTime); the first such utterance
    // in `heard` when one came.
    bool waitToPresent(const QString& words, qsizetype mark, std::chrono::milliseconds limit, QString* heard = nullptr) const;
    // What it was given to speak and could not (a name change that reached
    // it as an object rather than words), one line each.
    QStringList refused() const;
    // The utterances after `mark`, one a line, for failure messages.
    std::string heardSince(qsizetype mark) const;

    // The utterances of a debug log as Orca writes it.
    static QStringList presentedIn(const QByteArray& log);

private:
    QByteArray log() const;

    QTemporaryDir m_folder;
    std::unique_ptr<TestProcess> m_process;
};

} // namespace velkin
