#pragma once

#include <QString>

#include <functional>

class QObject;

namespace velkin {

class DesktopInput;

// A monitor's hold on the desktop's input: starting opens the input and
// connects the monitor's handlers, stopping disconnects them. Why the input
// cannot be opened is logged once for each new reason, so that a start
// retried every few seconds does not fill the log.
class DesktopInputSubscription {
public:
    struct Texts {
        // Logged before the reason when the input cannot be opened.
        QString failure;
        // Logged when the monitor starts; nothing when empty.
        QString started;
    };

    DesktopInputSubscription(DesktopInput& input, QObject& monitor, Texts texts);

    // True when the monitor listens, also when it already did (`connect`
    // then isn't called again).
    bool start(const std::function<void(DesktopInput&)>& connect);
    void stop();
    bool isListening() const { return m_isListening; }

private:
    DesktopInput& m_input;
    QObject& m_monitor;
    Texts m_texts;
    QString m_lastReason;
    bool m_isListening = false;
};

} // namespace velkin
