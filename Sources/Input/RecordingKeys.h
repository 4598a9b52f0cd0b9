#pragma once

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutRecorderInput.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>

class QKeyEvent;

namespace velkin {

class Clock;

// The keys typed into the application's own windows while the settings
// record a new shortcut, as the recorder reads them: the held modifiers
// after every modifier key goes down or up, any other key, and Escape. The
// modifiers are known the way the desktop input knows them (Alt, Meta and
// AltGr are option, Super is function, Hyper is command); caps lock and the
// like count for nothing. While recording, the keys reach nothing else.
// Main thread.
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

    // The modifier a key is, if it is one of the five.
    static std::optional<Modifier> modifierOf(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event);
    Modifiers held() const;

    const Clock& m_clock;
    Sink m_sink;
    // How many keys of each modifier are down (left and right are two).
    std::map<Modifier, int> m_down;
};

} // namespace velkin
