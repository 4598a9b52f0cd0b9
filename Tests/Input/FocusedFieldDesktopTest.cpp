/*
 * Checks reading and filling the focused text field of another application on a real X server with
 * an accessibility bus. The suite starts one session bus for all its tests; each test starts its
 * own field application, drives it by text commands and looks at it through the reader. The
 * commands set up text, caret, focus or a hang, and the tests compare what the reader or the
 * inserter makes of that. Where the server or the bus can't be had, the tests are skipped with the
 * reason.
 */
#include "Core/Input/KeyCodes.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/X11Connection.h"
#include "Input/AtspiFocus.h"
#include "Input/FocusedFieldReader.h"
#include "Input/SystemClipboard.h"
#include "Input/TextInserter.h"
#include "Input/X11FrontProcess.h"
#include "Input/X11HeldModifiers.h"
#include "Input/X11PasteKeystroke.h"
#include "TestSupport/FieldApplication.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/X11TestProgram.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Sets the root window's _NET_ACTIVE_WINDOW, as a window manager does, and
// removes it again when it goes.
class ActiveWindowProperty {
public:
    explicit ActiveWindowProperty(xcb_window_t window)
    {
        xcb_change_property(m_x->get(), XCB_PROP_MODE_REPLACE, m_x->root(), m_atom, XCB_ATOM_WINDOW, 32, 1, &window);
        // xcb only queues requests, so without the flush the change could stay in this process's
        // buffer.
        xcb_flush(m_x->get());
    }
    ~ActiveWindowProperty()
    {
        xcb_delete_property(m_x->get(), m_x->root(), m_atom);
        xcb_flush(m_x->get());
    }

private:
    // Declared before the atom, because members are initialised in this order and the atom is
    // looked up through the connection.
    const std::shared_ptr<X11Connection> m_x = X11Connection::ofApplication();
    const xcb_atom_t m_atom = m_x->atom("_NET_ACTIVE_WINDOW");
};

class FocusedFieldDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!X11TestProgram::server())
            return;
        try {
            s_bus = new SessionBus(SessionBus::Accessibility::On, X11TestProgram::server()->environment());
        } catch (const TestEnvironmentError& error) {
            // The reason is kept for `SetUp`, which skips each test with it when there is no bus.
            s_skipReason = error.what();
            return;
        }
        // The reader finds the accessibility bus through the session bus.
        s_environment = new ScopedEnvironment;
        s_environment->set("DBUS_SESSION_BUS_ADDRESS", s_bus->address());
    }

    static void TearDownTestSuite()
    {
        // The environment goes before the bus, so the address set for this process doesn't outlive
        // the bus it names.
        delete s_environment;
        s_environment = nullptr;
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        if (!s_bus)
            GTEST_SKIP() << s_skipReason;
        // The application gets the test server's display together with this suite's bus, so both
        // sides meet on the same accessibility bus.
        QProcessEnvironment environment = s_bus->environment(X11TestProgram::server()->environment());
        // Makes Qt expose its accessible tree even though no screen reader is running.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A new application for each test, so text, focus, a read-only mark or a hang left by one
        // test can't reach the next.
        application = std::make_unique<FieldApplication>(QStringLiteral(FOCUSED_FIELD_FIXTURE), environment);
    }

    // Null when the reader offers no field, as for a password field, one that is too long or an
    // application that hangs.
    std::shared_ptr<FocusedField> focusedField() { return runAsync(reader.focusedField()); }

    static inline SessionBus* s_bus = nullptr;
    static inline ScopedEnvironment* s_environment = nullptr;
    static inline std::string s_skipReason;

    std::unique_ptr<FieldApplication> application;
    FocusedFieldReader reader { { X11FrontProcess::current, std::make_shared<AtspiFocus>() } };
};

TEST_F(FocusedFieldDesktopTest, TheFrontApplicationIsTheOneOfTheActiveWindow)
{
    // Without a window manager, the window with the keyboard focus.
    EXPECT_EQ(X11FrontProcess::current(), application->pid());

    QWindow own;
    own.show();
    ASSERT_TRUE(runUntil([&] { return own.isExposed(); }));
    {
        // The block bounds the property's life: it is deleted at the brace, before the next case
        // sets its own.
        const ActiveWindowProperty active(xcb_window_t(own.winId()));
        EXPECT_EQ(X11FrontProcess::current(), QCoreApplication::applicationPid());
    }
    {
        const ActiveWindowProperty none(XCB_NONE);
        EXPECT_EQ(X11FrontProcess::current(), application->pid()) << "a window manager that names no window";
    }
}

TEST_F(FocusedFieldDesktopTest, ReadsTheFocusedLineEditsTextAndCaretInUTF16Units)
{
    // An emoji (two UTF-16 units) before the caret.
    const QString text = u"a\U0001F600b end"_qs;
    application->setText(text);
    // The "a" takes one unit and the emoji two, so 3 is the place just before "b"; counted in
    // characters it would be 2.
    EXPECT_EQ(application->command("caret 3"), "ok");
    const std::shared_ptr<FocusedField> field = focusedField();
    ASSERT_TRUE(field);
    EXPECT_EQ(runAsync(field->read()), (FieldText { text, 3 }));

    // A selection reads as its start, wherever the caret is.
    EXPECT_EQ(application->command("select 4 3"), "ok");
    EXPECT_EQ(runAsync(field->read()), (FieldText { text, 4 }));
    // The same field object is read again: the new text has seven units and the caret is expected
    // at its end, so nothing from the earlier reads may be kept.
    application->setText(u"changed"_qs);
    EXPECT_EQ(runAsync(field->read()), (FieldText { u"changed"_qs, 7 })) << "read afresh";

    EXPECT_EQ(application->command("focus secret"), "ok");
    EXPECT_EQ(runAsync(field->read()), std::nullopt) << "the focus moved";
}

TEST_F(FocusedFieldDesktopTest, APasswordFieldIsNeverReturned)
{
    EXPECT_EQ(application->command("focus secret"), "ok");
    // The field is withheld, yet the front focus still reads as focused, so a caller can tell a
    // field it may not read from having no focus at all.
    EXPECT_EQ(focusedField(), nullptr);
    EXPECT_EQ(runAsync(reader.frontFocus()), FrontFocus::Focused) << "but it takes a paste";
}

TEST_F(FocusedFieldDesktopTest, AFieldOfMoreThan50000UnitsIsNotRead)
{
    // One unit over the limit and then exactly the limit, so an off-by-one in either direction
    // fails.
    EXPECT_EQ(application->command("fill 50001"), "ok");
    EXPECT_EQ(focusedField(), nullptr);
    EXPECT_EQ(application->command("fill 50000"), "ok");
    const std::shared_ptr<FocusedField> field = focusedField();
    ASSERT_TRUE(field);
    EXPECT_EQ(runAsync(field->read())->text.size(), 50000);
}

TEST_F(FocusedFieldDesktopTest, AnApplicationThatHangsAnswersNothingWithinTheTimeOut)
{
    // Taken while the application still answers, since the first question is how a field already
    // held behaves once its application hangs.
    const std::shared_ptr<FocusedField> field = focusedField();
    ASSERT_TRUE(field);
    EXPECT_EQ(application->command("block 8000"), "ok");

    // Each question ends within its 2 s limit (its calls, 0.5 s each),
    // well before the watchdog; the application sleeps for 8 s.
    const auto watchdog = 2500ms;
    // Three questions of at most 2.5 s each come to 7.5 s, so the application is still asleep when
    // the last one is asked.
    EXPECT_EQ(runAsync(field->read(), watchdog), std::nullopt);
    EXPECT_EQ(runAsync(reader.focusedField(), watchdog), nullptr);
    EXPECT_EQ(runAsync(reader.frontFocus(), watchdog), FrontFocus::Hung);
}

// A read-only field does not take the paste: the words stay on the
// clipboard rather than vanish under the user's note.
TEST_F(FocusedFieldDesktopTest, InsertedTextLandsInTheFieldOrStaysOnTheClipboardWhenTheFieldRefusesIt)
{
    SystemClipboard clipboard(*QGuiApplication::clipboard());
    SystemSleeper sleeper;
    SystemClock clock;
    // Shared by the paste keystroke, which notes its key here, and the check at the end of the
    // loop, which claims it.
    PostedKeys postedKeys;
    X11PasteKeystroke paste({ postedKeys, clock });
    TextInserter inserter({
        .clipboard = clipboard,
        .sleeper = sleeper,
        .heldModifiers = X11HeldModifiers::current,
        .frontFocus = [this] { return reader.frontFocus(); },
        .fieldText = [this] { return reader.focusedText(); },
        .pressPaste = [&paste] { paste.press(); },
    });

    struct Case {
        const char* name;
        bool readOnly;
        InsertOutcome outcome;
        QString field;
        QString clipboard;
    };
    // When the paste is taken, the user's note is back on the clipboard; when it is refused, the
    // field keeps "Hello " and the words replace the note. The read-only case comes last, as
    // nothing in the loop makes the field writable again.
    const Case cases[] = {
        { "a field that takes it", false, InsertOutcome::Pasted, u"Hello wörld 😀"_qs, u"the user's note"_qs },
        { "a read-only field", true, InsertOutcome::Copied, u"Hello "_qs, u"wörld 😀"_qs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        application->setText(u"Hello "_qs);
        EXPECT_EQ(application->command("caret 6"), "ok");
        if (c.readOnly) {
            EXPECT_EQ(application->command("readonly"), "ok");
        }
        // Counted before the copy is asked for, so that its notice can't slip by before the wait
        // starts.
        const qint64 changes = clipboard.changeCount();
        // Base64 keeps the note's spaces and apostrophe out of the command text.
        EXPECT_EQ(application->command("copy " + u"the user's note"_qs.toUtf8().toBase64()), "ok");
        // X refuses a new clipboard owner whose time is older than the last
        // copy's, and this process learns the time of the user's copy from
        // the desktop's notice of it; a user copies well before dictating.
        ASSERT_TRUE(runUntil([&] { return clipboard.changeCount() > changes; }));

        EXPECT_EQ(runAsync(inserter.insert(u"wörld 😀"_qs)), c.outcome);
        EXPECT_EQ(application->text(), c.field);
        EXPECT_EQ(application->clipboardText(), c.clipboard);
        EXPECT_TRUE(postedKeys.claim(9, clock.now())) << "the V key was noted as this process's own";
    }
}

} // namespace
} // namespace velkin
