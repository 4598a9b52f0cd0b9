#include "AccessibleTree.h"
#include "NotchStateFixture.h"

#include "Home/Dock/WozzleLookEditorPresenter.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// The shown items named `name` under `root`, in drawing order; a repeater's
// items are found through the item tree, which is all that holds them.
QList<QQuickItem*> shownItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            found.append(child);
        found += shownItems(child, name);
    }
    return found;
}

// The look editor of an agent whose look is hair 1, bob, background 2, the
// puff pal.
class WozzleLookEditorTest : public NotchStateTest {
protected:
    void showAgent()
    {
        chat = show(fixture::agentChat());
        model.openProfile();
        model.openLookEditor();
        presenter.setState(&model);
    }

    WozzleLook stored() const { return store->chat(chat)->wozzle->look; }

    // The editor's view over the model, shown in `window`.
    std::unique_ptr<QQuickItem> showEditor(QQmlEngine& engine, QQuickWindow& window)
    {
        window.resize(600, 700);
        auto editor = Views::make(engine, u"Home"_s, u"WozzleLookEditor"_s, { { u"state"_s, QVariant::fromValue(&model) } });
        editor->setParentItem(window.contentItem());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        return editor;
    }

    QUuid chat;
    WozzleLookEditorPresenter presenter;
};

TEST_F(WozzleLookEditorTest, EachPickIsStoredAtOnceAndMarksTheChoice)
{
    showAgent();
    presenter.pickHairColor(7);
    presenter.pickBackground(3);
    presenter.pickHairStyle(2);
    EXPECT_EQ(stored(), WozzleLook(7, WozzleHairStyle::Spiky, 3, WozzleCharacter::PuffPal));
    EXPECT_EQ(std::tuple(presenter.hair(), presenter.hairStyle(), presenter.background()), std::tuple(7, 2, 3));

    // The cloud has no hair to style; back to the puff pal, the style kept
    // is marked again.
    presenter.pickCharacter(1);
    EXPECT_EQ(stored().character(), WozzleCharacter::DreamyCloud);
    EXPECT_FALSE(presenter.showsHairStyles());
    presenter.pickCharacter(0);
    EXPECT_TRUE(presenter.showsHairStyles());
    EXPECT_EQ(presenter.hairStyle(), 2);

    // Nothing outside the lists is stored.
    for (const auto pick : { &WozzleLookEditorPresenter::pickHairColor, &WozzleLookEditorPresenter::pickBackground,
             &WozzleLookEditorPresenter::pickHairStyle, &WozzleLookEditorPresenter::pickCharacter }) {
        (presenter.*pick)(-1);
        (presenter.*pick)(8);
    }
    EXPECT_EQ(stored(), WozzleLook(7, WozzleHairStyle::Spiky, 3, WozzleCharacter::PuffPal));

    presenter.done();
    EXPECT_FALSE(model.isLookEditorOpen());
    EXPECT_TRUE(model.isWozzleProfileOpen());
    EXPECT_EQ(stored().hair(), 7) << "closing keeps every choice";
}

TEST_F(WozzleLookEditorTest, WithoutAnAgentNothingIsStored)
{
    show(longChat(3));
    presenter.setState(&model);
    presenter.pickHairColor(4);
    presenter.pickCharacter(1);
    EXPECT_EQ(presenter.hair(), 0);
    EXPECT_EQ(presenter.character(), 0);
}

// Drawn: the sections of the puff pal, the ring of the selected swatch a
// point clear of its edge, and the hair section gone for the cloud.
TEST_F(WozzleLookEditorTest, TheEditorDrawsItsSectionsAndRings)
{
    showAgent();
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QQuickWindow window;
    window.setColor(Qt::black);
    const auto editor = showEditor(engine, window);
    const auto shown = [&](const QString& name) { return shownItems(editor.get(), name).size(); };
    EXPECT_EQ(shown(u"characterChoice"_s), 2);
    EXPECT_EQ(shown(u"hairChoice"_s), 3);
    EXPECT_EQ(shown(u"swatch"_s), WozzleLook::hairColorCount + WozzleLook::backgroundCount);

    // A selected swatch's ring lies from 1 to 3 points outside its circle:
    // on its left side at mid height.
    QQuickItem* selected = nullptr;
    for (QQuickItem* swatch : shownItems(editor.get(), u"swatch"_s)) {
        if (!selected && swatch->parentItem()->property("selected") == swatch->property("index"))
            selected = swatch;
    }
    ASSERT_NE(selected, nullptr);
    const QPointF left = selected->mapToScene(QPointF(-2, selected->height() / 2));
    const QPointF clear = selected->mapToScene(QPointF(-5, selected->height() / 2));
    const QImage picture = window.grabWindow();
    EXPECT_GT(qGray(picture.pixel(left.toPoint())), 200);
    EXPECT_LT(qGray(picture.pixel(clear.toPoint())), 100);

    presenter.pickCharacter(1);
    EXPECT_EQ(shown(u"hairChoice"_s), 0);
    EXPECT_EQ(warnings.take(), QStringList());
}

// A screen reader reads each choice by its section and place, or the
// character by its name, with the chosen one checked, and picks by a press.
TEST_F(WozzleLookEditorTest, AScreenReaderReadsEachChoiceAndPicksIt)
{
    showAgent();
    QAccessible::setActive(true);
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QQuickWindow window;
    const auto editor = showEditor(engine, window);
    const auto choice = [&](const QString& name) {
        return accessibleTree::find(accessibleTree::nodes(window), QAccessible::RadioButton, name);
    };
    EXPECT_EQ(accessibleTree::faults(accessibleTree::nodes(window)), QStringList());
    EXPECT_TRUE(choice(u"Background 3"_s).state.checked);
    EXPECT_TRUE(choice(u"Hair 1"_s).state.checked);

    ASSERT_TRUE(choice(u"Background 4"_s).press());
    ASSERT_TRUE(choice(u"Colour 8"_s).press());
    EXPECT_EQ(stored().background(), 3);
    EXPECT_EQ(stored().hair(), 7);
    EXPECT_TRUE(choice(u"Background 4"_s).state.checked);
    EXPECT_FALSE(choice(u"Background 3"_s).state.checked);
    ASSERT_TRUE(choice(u"Dreamy Cloud"_s).press());
    EXPECT_EQ(stored().character(), WozzleCharacter::DreamyCloud);
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
