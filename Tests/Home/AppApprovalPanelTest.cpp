/*
 * Checks where the approval panel's window lands beside the pointer, which callback an answer
 * reaches, and how the question is worded and escaped. The panel reads the pointer and displays
 * through lambdas over the fixture's fields, so a test moves the pointer and calls show() again.
 * Answers are given through the presenter taken from the shown view. Both tests end by expecting
 * no QML warnings.
 */
#include "Home/Dock/AppApprovalPanel.h"

#include "Core/Integrations/AppNames.h"
#include "Home/Dock/AppApprovalPresenter.h"
#include "Home/Dock/DockPanelWindow.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

class Names final : public AppNames {
public:
    QHash<QString, QString> names { { u"gmail"_s, u"Gmail"_s }, { u"slack"_s, u"Slack"_s } };

    QString name(const QString& slug) const override { return names.value(slug, slug); }
    QString slug(QStringView app) const override { return app.toString(); }
    QList<ServerApp> serverApps() const override { return {}; }
};

const AppActionApproval email { u"gmail"_s, u"Send Email"_s,
    { { u"To"_s, u"ada@example.com"_s }, { u"Subject"_s, u"Launch <b>today</b>"_s } } };

class AppApprovalPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQuickApplication(); }

    // Needs a panel on show, as neither the window nor the property is checked for null. Fetch it
    // anew after another show() rather than keep the reference.
    AppApprovalPresenter& card() const
    {
        return *panel.window()->content().property("card").value<AppApprovalPresenter*>();
    }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    Names names;
    QPointF pointer { 100, 700 };
    // A second display to the right, its visible frame under a 30-point bar.
    QList<AppApprovalPlacement::Display> displays { { { 0, 0, 1440, 900 }, { 0, 0, 1440, 875 } },
        { { 1440, 0, 1024, 768 }, { 1440, 0, 1024, 738 } } };
    // Declared last, so it is destroyed before the engine, the names and the values its lambdas
    // read.
    AppApprovalPanel panel { { engine, names, [this] { return pointer; }, [this] { return displays; } } };
};

TEST_F(AppApprovalPanelTest, TheAskShowsBelowRightOfThePointerOnItsDisplayAndOnlyTheLastAskIsAnswered)
{
    QList<bool> first;
    QList<bool> second;
    panel.show(email, [&](bool allow) { first.append(allow); });
    ASSERT_TRUE(panel.window());
    const QRectF frame = panel.window()->frame();
    // The card is 320 points wide with 24 points of room on every side.
    EXPECT_EQ(frame.width(), 368);
    // y grows upwards, so the upper edge is y plus height. From the pointer at (100, 700) the
    // corner lies 16 right and 16 below, at (116, 684).
    EXPECT_EQ(frame.topLeft() + QPointF(0, frame.height()), QPointF(116, 684));
    EXPECT_TRUE(panel.window()->isVisible());
    EXPECT_TRUE(panel.window()->flags() & Qt::WindowDoesNotAcceptFocus);

    // Near the right edge of the second display: pushed inside it.
    pointer = { 2450, 20 };
    panel.show({ u"slack"_s, u"Post Message"_s, {} }, [&](bool allow) { second.append(allow); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 16 right of 2450 would put even the left edge at 2466, past the display's end at 1440 + 1024
    // = 2464, so the right edge is held there. Below y = 20 there is no room either, so the window
    // rests on 0.
    EXPECT_EQ(panel.window()->frame().x() + panel.window()->frame().width(), 2464);
    EXPECT_EQ(panel.window()->frame().y(), 0);
    EXPECT_LT(panel.window()->frame().height(), frame.height()) << "no details, a shorter card";

    card().allow();
    card().deny();
    EXPECT_EQ(second, QList<bool>({ true, false }));
    EXPECT_TRUE(first.isEmpty());

    panel.hide();
    panel.hide();
    EXPECT_FALSE(panel.window());
    EXPECT_EQ(warnings.take(), QStringList());
}

// What the action or an app's name holds is shown as text, never as markup.
TEST_F(AppApprovalPanelTest, TheQuestionSetsOffTheActionAndTheAppAndEscapesBoth)
{
    names.names.insert(u"gmail"_s, u"G<i>mail"_s);
    const AppApprovalPresenter card(email, names, {});
    // The question is markup, so the app's name is escaped in it; the details are plain text and
    // keep their tags as they came.
    EXPECT_EQ(card.question(), u"Can I <b>send email</b> in <b>G&lt;i&gt;mail</b>?"_s);
    EXPECT_EQ(card.details(), QStringList({ u"To: ada@example.com"_s, u"Subject: Launch <b>today</b>"_s }));

    auto view = Views::make(engine, u"Home"_s, u"AppApprovalPanelView"_s,
        { { u"card"_s, QVariant::fromValue(const_cast<AppApprovalPresenter*>(&card)) } });
    // No window lays the view out here, so it is given its implicit size before the grab takes it
    // over.
    const QSizeF size(view->implicitWidth(), view->implicitHeight());
    view->setSize(size);
    const QImage picture = OffscreenSnapshot::grab(std::move(view), { size.toSize(), 1, Qt::transparent });
    // The card's own dark fill inside its margin.
    EXPECT_EQ(picture.pixelColor(40, 30).name(), u"#1e1e1e"_s);
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
