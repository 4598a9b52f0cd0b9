#pragma once

#include "Core/Contracts/FocusedField.h"
#include "Core/Contracts/FocusedFieldReading.h"
#include "Core/Dictation/DictationCorrections.h"
#include "Core/Dictation/FieldText.h"
#include "Core/Support/CancelToken.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Clock;
class Sleeper;

struct CorrectionWatcherConfig {
    std::chrono::milliseconds window { DictationCorrections::window };
    std::chrono::milliseconds interval { DictationCorrections::interval };
};

// Learns the words a user fixes by hand right after a dictation was pasted:
// it reads the field the text went into once a second for a short while,
// and when the watch ends (the time is up, the field can no longer be read,
// or the next dictation is pasted) hands the text before and after to the
// corrections rule and each word it finds to `learn`. One per application,
// on the main thread.
class CorrectionWatcher final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        FocusedFieldReading& reader;
        // Whether the spell checker knows the word.
        std::function<bool(const QString&)> isOrdinaryWord;
        // Adds a word to the custom words.
        std::function<void(QString)> learn;
        const Clock& clock;
        Sleeper& sleeper;
    };

    using Config = CorrectionWatcherConfig;

    CorrectionWatcher(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);

    // Ends the watch in progress (learning from it) and watches the focused
    // field for the text just pasted.
    void watch(QString inserted);
    // Ends the watch in progress, if any, and learns from it.
    void finish();

private:
    struct Watch {
        QString inserted;
        std::shared_ptr<FocusedField> field;
        FieldText baseline;
        QString latest;
    };

    QCoro::Task<void> run(QString inserted, CancelToken stop);

    Dependencies m_dependencies;
    Config m_config;
    std::optional<Watch> m_current;
    // Stops the polling of the watch in progress.
    CancelToken m_stop;
};

} // namespace velkin
