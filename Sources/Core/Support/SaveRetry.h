#pragma once

#include "Core/Support/DataFile.h"
#include "Core/Support/DebouncedSave.h"
#include "Core/Support/SaveFailure.h"
#include "Core/Support/SystemSleeper.h"

#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>

namespace velkin {

struct SaveRetryConfig {
    // The wait between saves while they fail.
    std::chrono::milliseconds interval { std::chrono::seconds(10) };
};

// How a store carries on while its file cannot be written (a full disk, a
// folder that became read-only, a folder where the file should be). The
// store keeps everything it holds and hands the outcome of each save here.
// While saves fail, its whole state is saved again every `interval`, since
// room can come back on the disk without any change, besides at the store's
// own next change. The log hears of each kind of failure once, at error
// level (a full disk fails every keystroke's save the same way), and once
// more when saving works again; `failed` tells of every failed save, so that
// the user can be told when the notch can show it.
class SaveRetry final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        SavedData data;
        // Saves the store's whole state again and settles its outcome.
        std::function<void()> save;
        // Absent: the system's timers.
        Sleeper* sleeper = nullptr;
    };
    using Config = SaveRetryConfig;

    SaveRetry(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);

    // Takes the outcome of a save. From any thread: it is acted on in this
    // object's thread, which a save from elsewhere must outlive.
    void settle(const DataFile::WriteResult& result);

    // Whether the last save failed.
    bool isFailing() const { return !m_logged.isEmpty(); }

Q_SIGNALS:
    void failed(const velkin::SaveFailure& failure);
    // The first save that worked after failing.
    void recovered(velkin::SavedData data);

private:
    void act(const DataFile::WriteResult& result);

    SavedData m_data;
    std::chrono::milliseconds m_interval;
    SystemSleeper m_systemSleeper;
    DebouncedSave m_retry;
    // The kinds of failure (error numbers) logged since saving last worked.
    QSet<int> m_logged;
};

} // namespace velkin
