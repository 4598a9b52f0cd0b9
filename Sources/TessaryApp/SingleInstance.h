#pragma once

#include "TessaryApp/InstanceMessage.h"

#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace velkin {

struct SingleInstanceConfig {
    // How long a launch waits for the running copy to take its message, and
    // how long the running copy waits for a connection's line.
    std::chrono::milliseconds answerLimit { 2000 };
    // How long a launch waits for a copy that holds the lock but does not
    // answer to quit once asked.
    std::chrono::milliseconds quitLimit { 5000 };
    // Connections served at once; more are closed at once.
    int connectionLimit = 4;
};

// One running copy per user: a lock file and a local socket in the user's
// private runtime folder. A later launch hands its request (open the home
// panel, or a link) to the running copy over the socket and ends.
//
// The running copy acknowledges a request as soon as it has read it, before
// it acts on it: opening home may take a while.
//
// A copy that holds the lock but does not answer at all (it is hung, or
// quitting) is asked to quit with SIGTERM, so that it saves what it holds;
// the new launch waits a bounded time for it and then carries on. A copy
// that answered is never asked to quit: when it did not take the request
// (it is quitting, or could not read it), the new launch waits the same
// time for its lock and otherwise ends. Nothing is ever killed. A launch
// that only brings a link never asks anyone to quit.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    using Config = SingleInstanceConfig;

    // How a launch ended up.
    struct Claim {
        // The running copy's end, when this launch is (now) the running copy.
        std::unique_ptr<SingleInstance> instance;
        // Otherwise whether the running copy took the message.
        bool delivered = false;
    };

    // "Velkin" in $XDG_RUNTIME_DIR (Qt's runtime folder when it is unset),
    // made private to the user.
    static QString standardFolder();

    // Becomes the running copy, or hands `message` to the one that runs.
    static Claim claim(const QString& folder, const InstanceMessage& message, Config config = {});

    ~SingleInstance() override;

    QString socketPath() const;

Q_SIGNALS:
    // A later launch asked for something; only well-formed requests arrive.
    void received(const InstanceMessage& message);

private:
    SingleInstance(QString folder, std::unique_ptr<QLockFile> lock, Config config);

    // What the running copy did with a request.
    enum class Reply {
        Taken,
        // It closed the connection without taking the request.
        Refused,
        // Nothing within the answer limit, or nobody listens.
        Silent,
    };

    static Reply forward(const QString& socketPath, const InstanceMessage& message, Config config);
    // Asks the copy that holds the lock to quit; true when it did in time.
    static bool askToQuit(QLockFile& lock, Config config);
    bool listen();
    void accept();
    void read(QLocalSocket* socket);

    QString m_folder;
    // Absent when an older copy kept it and this launch carried on anyway.
    std::unique_ptr<QLockFile> m_lock;
    Config m_config;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_pending;
};

} // namespace velkin
