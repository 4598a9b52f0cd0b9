/*
 * Feeds hand-made Qt key events to the recorder and compares the inputs its callback receives,
 * using a fake clock so that times match exactly. The recorder is never given the window, so it
 * has to pick the events up on their way through the application.
 */
#include "Input/RecordingKeys.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Sends a key event to the window, as the window system would.
void send(QObject& window, QEvent::Type type, int key, bool repeat = false)
{
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the test needs no waiting.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&window, &event);
}

TEST(RecordingKeysTest, ModifierKeysBecomeTheHeldSetAndOtherKeysAKeyPress)
{
    ensureCoreApplication();
    FakeClock clock;
    RecordingKeys keys(clock);
    QObject window;
    QList<ShortcutRecorderInput> inputs;
    keys.begin([&inputs](const ShortcutRecorderInput& input) { inputs.append(input); });

    send(window, QEvent::KeyPress, Qt::Key_Control);
    clock.advance(10ms);
    send(window, QEvent::KeyPress, Qt::Key_Meta);
    // Neither this repeat nor Caps Lock yields an input, so eight events give six.
    send(window, QEvent::KeyPress, Qt::Key_Meta, true);
    send(window, QEvent::KeyPress, Qt::Key_CapsLock);
    send(window, QEvent::KeyPress, Qt::Key_A);
    send(window, QEvent::KeyRelease, Qt::Key_Control);
    send(window, QEvent::KeyRelease, Qt::Key_Meta);
    send(window, QEvent::KeyPress, Qt::Key_Escape);

    // The clock moves once, by 10 ms after the first press, so only that press carries the earlier
    // time.
    const QDateTime start = clock.now().addMSecs(-10);
    const QList<ShortcutRecorderInput> expected {
        { ShortcutRecorderInput::Flags { Modifier::Control, start } },
        { ShortcutRecorderInput::Flags { Modifier::Control | Modifier::Function, clock.now() } },
        { ShortcutRecorderInput::Key { clock.now() } },
        { ShortcutRecorderInput::Flags { Modifier::Function, clock.now() } },
        { ShortcutRecorderInput::Flags { {}, clock.now() } },
        { ShortcutRecorderInput::Escape {} },
    };
    EXPECT_EQ(inputs, expected);

    keys.end();
    send(window, QEvent::KeyPress, Qt::Key_Shift);
    EXPECT_EQ(inputs.size(), expected.size()) << "nothing after the end";
    // Without an X server's key map: Qt's keys, read as the monitor reads them.
    EXPECT_EQ(RecordingKeys::modifierOf(Qt::Key_Alt), Modifier::Option);
    EXPECT_EQ(RecordingKeys::modifierOf(Qt::Key_AltGr), Modifier::Command);
    EXPECT_EQ(RecordingKeys::modifierOf(Qt::Key_Hyper_R), Modifier::Command);
}

} // namespace
} // namespace velkin
