#pragma once

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutRecorderInput.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QKeyEvent;

namespace velkin {

class Clock;
class X11Keyboard;

// The keys typed into the application's own windows while the settings
// record a new shortcut, as the recorder reads them: the held modifiers
// after every modifier key goes down or up, any other key, and Escape. The
// modifiers are known the way the global monitor knows them: on X by the
// event's key code through the server's key map (the left Alt is option,
// Super is function, the right Alt is command), since Qt gives both Alt keys
// one key and the monitor's binding could not otherwise be recorded; on
// other window systems by Qt's key. Caps lock and the like count for
// nothing. While recording, the keys reach nothing else. Main thread.
class RecordingKeys final : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const ShortcutRecorderInput&)>;

    explicit RecordingKeys(const Clock& clock, QObject* parent = nullptr);
    ~RecordingKeys() override;

    // Until end(), the application's key events go to the sink.
    void begin(Sink sink);
    void end();

    bool isRecording() const { return bool(m_sink); }

    // The modifier a key is by Qt's key alone, if it is one of the five:
    // where the X server's key map cannot be read.
    static std::optional<Modifier> modifierOf(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event);
    Modifiers held() const;
    // The modifier the key is, or nothing; `isOther` tells a modifier key
    // that is not one of the five.
    std::optional<Modifier> modifierOfEvent(const QKeyEvent& event, bool& isOther);

    const Clock& m_clock;
    // The X server's key map, read at the first recording; null where the
    // application is not on an X server.
    std::unique_ptr<X11Keyboard> m_keyboard;
    bool m_hasLookedForKeyboard = false;
    Sink m_sink;
    // How many keys of each modifier are down (left and right are two).
    std::map<Modifier, int> m_down;
};

} // namespace velkin
