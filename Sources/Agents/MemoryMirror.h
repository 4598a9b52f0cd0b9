#pragma once

#include "Core/Contracts/MemoryServer.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Memory/MemoryFolder.h"
#include "Core/Memory/MemoryState.h"
#include "Core/Memory/MemoryUpdateRequest.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SaveRetry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// The local copy of the user's two memory documents, as files the user may
// open and edit, and the one way to the server's copy. It never overwrites an
// edit the user has not saved to the server: an edit is pushed first, and a
// server answer reaches the files only when they held no unsent edit both
// when its request started and when it came back. `clear()` starts a new
// epoch, so that answers of requests under way are dropped. A file that
// cannot be written keeps its text and is known to hold it, so it is never
// taken for an edit; the state is saved again while saving fails
// (`saves()`). Main thread only.
class MemoryMirror final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        MemoryServer& server;
        const Clock& clock;
    };

    // Reads the sync state once; touches no memory file.
    MemoryMirror(Dependencies dependencies, QString directory, QString stateFile, QObject* parent = nullptr);

    const QString& directory() const { return m_folder.directory(); }
    const MemoryState& state() const { return m_state; }
    int epoch() const { return m_epoch; }
    bool isPushing() const { return m_isPushing; }
    // How saving the files goes: failures, and saving again while they last.
    const SaveRetry& saves() const { return m_saves; }

    // The local texts, clipped at a line end to the turn and agent limits,
    // with the last synced revision. No server call, no file written.
    MemoryFiles current() const;

    // Saves edited documents; true when nothing was left to save or the save
    // succeeded, false while another save is in flight or when it failed.
    // When the server's copy moved on meanwhile, the documents the user did
    // not edit take the server's text and the edit is sent once more on the
    // server's revision.
    QCoro::Task<bool> pushIfEdited();
    // Pushes edits, then fetches the server's documents.
    QCoro::Task<void> pull();
    // Pulls when the last pull is missing or old, else only pushes.
    QCoro::Task<void> refreshIfNeeded();
    // Sends a memory update; true when the answer came back in the same epoch.
    // A server failure is thrown unchanged (MemoryServerError).
    QCoro::Task<bool> update(MemoryUpdateRequest request);
    // One request per line; a line whose request fails is kept as pending.
    QCoro::Task<void> remember(QList<RememberedLine> lines);
    // Asks the server to forget; on success the files hold its answer, even
    // over an unsent edit.
    QCoro::Task<bool> forget();
    // Pushes edits, restores missing files and gives the folder.
    QCoro::Task<QString> prepareFolder();
    // Deletes the local copy and starts a new epoch.
    void clear();
    // Changes the state and saves it.
    void updateState(const std::function<void(MemoryState&)>& change);

private:
    MemoryFolder::Texts local() const;
    bool isEdited(const MemoryFolder::Texts& texts) const;
    // Takes a server answer into the state and the files unless it must be
    // dropped; the caller saves the state.
    void receive(const MemoryFiles& files, const MemoryFolder::Texts& before, int epoch);
    // Writes the server's documents into the files named and takes `latest`
    // as the last synced state. A file that could not be written keeps the
    // text it holds as its synced text, and the older revision stays, so
    // that the server refuses a push made on texts it has moved past.
    void take(const MemoryFiles& latest, bool writeProfile, bool writeVolatile);
    // Keeps a failed write of a document file for the next state save.
    void note(const DataFile::WriteResult& written);
    // After a save refused as changed: takes the server's documents as the
    // new base, keeping the user's edit of each document they changed.
    QCoro::Task<void> rebase(int epoch);
    // Saves the state and settles how it went, with a document file that
    // could not be written since the last save.
    void saveState();

    Dependencies m_dependencies;
    MemoryFolder m_folder;
    MemoryState m_state;
    int m_epoch = 0;
    bool m_isPushing = false;
    std::optional<DataFile::WriteResult> m_unwritten;
    SaveRetry m_saves;
};

} // namespace velkin
