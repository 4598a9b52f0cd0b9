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
// A copy that holds the lock but does not answer (it is quitting, or hung)
// is asked to quit with SIGTERM, so that it saves what it holds; the new
// launch waits a bounded time for it and then carries on. Nothing is ever
// killed. A launch that only brings a link never asks anyone to quit.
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

    static bool forward(const QString& socketPath, const InstanceMessage& message, Config config);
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
