#pragma once

#include "Agents/FakeChatStore.h"
#include "Agents/ScriptedMemoryServer.h"
#include "Agents/MemoryKeeper.h"
#include "Agents/MemoryMirror.h"
#include "TestSupport/FakeClock.h"

#include <QTemporaryDir>

#include <ostream>

#include <memory>

namespace velkin {

inline void PrintTo(const MemoryFiles& files, std::ostream* out)
{
    *out << "{profile: \"" << files.profile.toStdString() << "\", volatile: \"" << files.volatileText.toStdString()
         << "\", revision: " << files.revision << "}";
}

// A memory mirror over a temporary data folder and a fake server with
// revisions, and a keeper over a fake chat store, on a virtual clock.
class MemoryWorld {
public:
    explicit MemoryWorld(QDateTime start = QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC));
    ~MemoryWorld();

    QString profilePath() const;
    QString volatilePath() const;
    QString statePath() const;
    static QByteArray read(const QString& path);
    static void write(const QString& path, const QByteArray& bytes);

    // A new mirror over the same folder and state file, as after a relaunch.
    std::unique_ptr<MemoryMirror> reopenedMirror();

    // Adds `count` exchanges to the chat, the last message `secondsAgo` old.
    void talk(const QUuid& chatID, int count, int secondsAgo = 0);

    QTemporaryDir folder;
    ScriptedMemoryServer server { clock };
    FakeChatStore chats { clock };
    bool isSignedIn = true;
    std::unique_ptr<MemoryMirror> mirror;
    std::unique_ptr<MemoryKeeper> keeper;
    // Last, so that it goes first: the answers it still holds back end while
    // the mirror they resume is alive.
    FakeClock clock;
};

} // namespace velkin
