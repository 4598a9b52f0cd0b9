#include "SharedUI/ViewModules.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velkin {
namespace {
// A button, a disabled one, and a group of three tiles between two buttons
// outside it, then a switch the root turns, one it leaves as it is, a
// choice it does not take and a disabled item whose own press handler
// would act; each press is counted on the root.
const QByteArray controls = R"(
import QtQuick
import Velkin.SharedUI

Item {
    width: 400
    height: 200
    property var pressed: []
    function note(what) { pressed = pressed.concat([what]) }

    AccessibleButton { objectName: "go"; width: 80; height: 30; text: "Go"; onClicked: parent.note("go") }
    AccessibleButton { objectName: "off"; y: 40; width: 80; height: 30; text: "Off"; enabled: false; onClicked: parent.note("off") }
    Row {
        objectName: "tiles"
        y: 80
        Repeater {
            model: ["Red", "Blue", "Green"]
            AccessibleTile {
                required property string modelData
                required property int index
                objectName: modelData
                width: 60
                height: 60
                text: modelData
                isSelected: index === 1
                onClicked: parent.parent.note(modelData)
            }
        }
    }
    AccessibleButton { objectName: "after"; y: 150; width: 80; height: 30; text: "After" }
    property bool on: false
    AccessibleSwitch { objectName: "power"; x: 200; width: 46; height: 23; text: "Power"; isOn: parent.on; onClicked: { parent.note("power"); parent.on = !parent.on } }
    AccessibleSwitch { objectName: "stuck"; x: 200; y: 40; width: 46; height: 23; text: "Stuck"; onClicked: parent.note("stuck") }
    AccessibleChoice { objectName: "kept"; x: 200; y: 80; width: 60; height: 23; text: "Kept"; onClicked: parent.note("kept") }
    Item {
        objectName: "plain"; x: 300; width: 60; height: 23; enabled: false
        Accessible.role: Accessible.Button; Accessible.name: "Plain"; Accessible.onPressAction: parent.note("plain")
    }
}
)";

// The application comes before the engine and the window.
struct QuickApplicationFirst {
    QuickApplicationFirst() { ensureQuickApplication(); }
};

class AccessibleButtonTest : public ::testing::Test, private QuickApplicationFirst {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        view = viewFromText(engine, controls);
        view->setParentItem(window.contentItem());
        window.resize(400, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // By object name, through the items a Repeater made as well.
    QQuickItem* item(const char* name) const { return named(view.get(), QString::fromLatin1(name)); }

    static QQuickItem* named(QQuickItem* within, const QString& name)
    {
        if (within->objectName() == name)
            return within;
        for (QQuickItem* child : within->childItems()) {
            if (QQuickItem* found = named(child, name))
                return found;
        }
        return nullptr;
    }

    QStringList pressed() const { return view->property("pressed").toStringList(); }

    void press(Qt::Key key)
    {
        QTest::keyClick(&window, key);
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

// Each control reads with its role, name and state, lists each of its
// actions once, and its Press acts; a disabled one reads as disabled, is not
// offered for the keyboard, and neither its Press nor its Toggle acts.
TEST_F(AccessibleButtonTest, AScreenReaderReadsRoleNameAndStateAndItsPressActs)
{
    struct Case {
        const char* name;
        QAccessible::Role role;
        bool checked;
        bool disabled;
    };
    for (const Case& expected : { Case { "go", QAccessible::Button, false, false },
             Case { "off", QAccessible::Button, false, true }, Case { "Red", QAccessible::RadioButton, false, false },
             Case { "Blue", QAccessible::RadioButton, true, false }, Case { "power", QAccessible::CheckBox, false, false },
             Case { "kept", QAccessible::RadioButton, false, false }, Case { "plain", QAccessible::Button, false, true } }) {
        SCOPED_TRACE(expected.name);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item(expected.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), expected.role);
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(control->state().checked, expected.checked);
        EXPECT_EQ(control->state().disabled, expected.disabled);
        EXPECT_EQ(control->state().focusable, !expected.disabled);
        ASSERT_NE(control->actionInterface(), nullptr);
        const QStringList actions = control->actionInterface()->actionNames();
        EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
        EXPECT_EQ(QSet<QString>(actions.begin(), actions.end()).size(), actions.size()) << actions.join(u' ').toStdString();
    }
    for (const char* name : { "go", "off", "Red", "Blue", "plain" })
        QAccessible::queryAccessibleInterface(item(name))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QAccessible::queryAccessibleInterface(item("off"))->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(pressed(), (QStringList { QStringLiteral("go"), QStringLiteral("Red"), QStringLiteral("Blue") }));

    // A control that comes back reads as enabled again.
    item("off")->setEnabled(true);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(item("off"))->state().disabled);
    EXPECT_EQ(warnings.take(), QStringList());
}

// Tab reaches the buttons and tiles (never the disabled one), showing the
// ring only then; Space and Return press; the arrows go from tile to tile
// and stop at the group's ends.
TEST_F(AccessibleButtonTest, TheKeyboardReachesPressesAndMovesWithinTheGroup)
{
    item("go")->forceActiveFocus(Qt::TabFocusReason);
    const auto ringShows = [](QQuickItem* control) {
        const QList<QQuickItem*> children = control->childItems();
        return std::any_of(children.begin(), children.end(), [](QQuickItem* child) { return child->isVisible(); });
    };
    EXPECT_TRUE(ringShows(item("go")));
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_EQ(window.activeFocusItem(), item("Red"));
    EXPECT_FALSE(ringShows(item("go")));
    press(Qt::Key_Right);
    EXPECT_EQ(window.activeFocusItem(), item("Blue"));
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(window.activeFocusItem(), item("Green")) << "the arrows stop at the group's end";
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(window.activeFocusItem(), item("Red"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(window.activeFocusItem(), item("after"));
    EXPECT_EQ(pressed(), (QStringList { QStringLiteral("go"), QStringLiteral("Blue") }));
    EXPECT_EQ(warnings.take(), QStringList());
}

// A switch reads as a check box that is on or off as its caller says: a
// screen reader's press and toggle, Space and Return each emit one click,
// and the switch turns only when the caller turns it.
TEST_F(AccessibleButtonTest, ASwitchReadsAsACheckBoxAndTurnsOnlyAsItsCallerSays)
{
    QAccessibleInterface* power = QAccessible::queryAccessibleInterface(item("power"));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->role(), QAccessible::CheckBox);
    EXPECT_EQ(power->text(QAccessible::Name), QStringLiteral("Power"));
    EXPECT_TRUE(power->state().checkable);
    EXPECT_FALSE(power->state().checked);
    power->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(power->state().checked);
    power->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(power->state().checked);

    item("power")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_TRUE(power->state().checked);
    EXPECT_TRUE(item("power")->property("checked").toBool());
    press(Qt::Key_Return);
    EXPECT_FALSE(item("power")->property("checked").toBool());

    QAccessibleInterface* stuck = QAccessible::queryAccessibleInterface(item("stuck"));
    stuck->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    item("stuck")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_FALSE(stuck->state().checked);
    EXPECT_FALSE(item("stuck")->property("checked").toBool());
    EXPECT_EQ(pressed(), (QStringList { QStringLiteral("power"), QStringLiteral("power"), QStringLiteral("power"),
                             QStringLiteral("power"), QStringLiteral("stuck"), QStringLiteral("stuck") }));
    EXPECT_EQ(warnings.take(), QStringList());
}

// A choice reads as a radio button, checked and selected only while its
// caller has chosen it: a press the caller does not take leaves it as it
// was, though the radio template checks itself on a press.
TEST_F(AccessibleButtonTest, AChoiceReadsAsARadioButtonChosenOnlyAsItsCallerSays)
{
    QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(item("kept"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->role(), QAccessible::RadioButton);
    kept->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    item("kept")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_FALSE(kept->state().checked);
    EXPECT_FALSE(kept->state().selected);
    EXPECT_FALSE(item("kept")->property("checked").toBool());
    item("kept")->setProperty("isSelected", true);
    EXPECT_TRUE(kept->state().checked);
    EXPECT_TRUE(kept->state().selected);
    EXPECT_EQ(pressed(), (QStringList { QStringLiteral("kept"), QStringLiteral("kept") }));
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
