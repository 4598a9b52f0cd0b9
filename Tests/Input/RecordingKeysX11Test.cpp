#include "Input/RecordingKeys.h"

#include "Core/Support/SystemClock.h"
#include "TestSupport/RunAsync.h"
#include "X11Fixture.h"

#include <QRasterWindow>
#include <QScopeGuard>

using namespace velkin;

namespace {

// Chords typed by the keys' X names into a window of the application while
// it records, as a user would type them.
class RecordingKeysX11Test : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        window.resize(200, 100);
        window.show();
        window.requestActivate();
        ASSERT_TRUE(runUntil([this] { return window.isActive(); })) << "the window never got the keyboard";
        keys.begin([this](const ShortcutRecorderInput& input) {
            if (const auto* flags = std::get_if<ShortcutRecorderInput::Flags>(&input.input))
                held.append(flags->held);
        });
    }

    // Holds the keys down in order, then lets them go in reverse, and gives
    // every held set the recorder saw.
    QList<Modifiers> type(const QStringList& chord)
    {
        held.clear();
        QStringList arguments;
        for (const QString& key : chord)
            arguments << QStringLiteral("keydown") << key;
        for (auto key = chord.crbegin(); key != chord.crend(); ++key)
            arguments << QStringLiteral("keyup") << *key;
        xdotool(arguments);
        const qsizetype expected = 2 * chord.size();
        runUntil([this, expected] { return held.size() >= expected; });
        return held;
    }

    SystemClock clock;
    QRasterWindow window;
    RecordingKeys keys { clock };
    QList<Modifiers> held;
};

} // namespace

// Each modifier as the global monitor reads it, so that every binding the
// monitor can hear can also be recorded: Qt gives both Alt keys one key, and
// Super a key the recorder used to call option.
TEST_F(RecordingKeysX11Test, ModifiersAreReadAsTheGlobalMonitorReadsThem)
{
    // xdotool presses the first key of a key's modifier along with it: the
    // left Alt, for the right one, unless it leaves Mod1 meanwhile.
    const auto xmodmap = [this](const char* change) {
        server().run(QStringLiteral("xmodmap"), { QStringLiteral("-e"), QString::fromLatin1(change) });
    };
    xmodmap("remove mod1 = Alt_L");
    const auto restore = qScopeGuard([&] { xmodmap("add mod1 = Alt_L"); });

    const struct {
        QStringList chord;
        Modifier first;
        Modifier second;
    } cases[] {
        { { QStringLiteral("Control_L"), QStringLiteral("Super_L") }, Modifier::Control, Modifier::Function },
        { { QStringLiteral("Control_L"), QStringLiteral("Alt_R") }, Modifier::Control, Modifier::Command },
        { { QStringLiteral("Control_L"), QStringLiteral("Alt_L") }, Modifier::Control, Modifier::Option },
        { { QStringLiteral("Shift_L"), QStringLiteral("Super_L") }, Modifier::Shift, Modifier::Function },
    };
    for (const auto& test : cases) {
        const Modifiers first = test.first;
        EXPECT_EQ(type(test.chord), QList<Modifiers>({ first, first | test.second, first, {} }))
            << test.chord.join(u'+').toStdString();
    }
}
