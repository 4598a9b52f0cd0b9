#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velkin {

// Turns SIGTERM and SIGINT into one call on the main thread, so that a quit
// asked for by the session or a terminal runs the same steps as the Quit
// item. The handler only writes a byte to a pipe that the event loop reads.
// One per process.
class QuitSignals final : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    void drain();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velkin
