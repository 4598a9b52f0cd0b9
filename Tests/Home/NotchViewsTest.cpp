#include "NotchStateFixture.h"

#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace velkin {
namespace {

class NotchViewsTest : public NotchStateTest {
protected:
    std::unique_ptr<QQuickItem> make(const QString& view)
    {
        auto item = Views::make(engine, QStringLiteral("Home"), view,
            { { QStringLiteral("state"), QVariant::fromValue(&model) },
              { QStringLiteral("clock"), QVariant::fromValue(&frames) },
              { QStringLiteral("displayID"), 1.0 },
              { QStringLiteral("introBuddyInset"), 30.0 },
              { QStringLiteral("pillSize"), QSizeF(220, 32) } });
        item->setSize({ 400, 300 });
        return item;
    }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
};

TEST_F(NotchViewsTest, EveryViewLoadsAndDrawsWithoutAWarning)
{
    model.setActivity(BuddyMode::listening());
    for (const char* view : { "NotchPanelView", "NotchRootView" })
        make(QString::fromLatin1(view));
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
