#pragma once

#include <QObject>

#include <functional>

namespace velkin {

// Ctrl+Q in any of the application's windows quits it, as the tray item's
// Quit does: the key programs on this desktop quit by, and on a desktop
// without a tray the one quit the keyboard has. A key held for a shortcut
// being recorded is the recording's. Main thread.
class QuitKey final : public QObject {
public:
    struct Dependencies {
        // Quits the application.
        std::function<void()> quit;
        // Whether a shortcut is being recorded, which takes every key.
        std::function<bool()> isRecording;
    };

    // Listens from now on, until it goes.
    explicit QuitKey(Dependencies dependencies, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dependencies m_dependencies;
};

} // namespace velkin
