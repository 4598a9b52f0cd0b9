#include "Desktop/KeyboardOfferTaker.h"

#include "TestSupport/TestProcess.h"
#include "TestSupport/X11TestProgram.h"
#include "UnderWindowManagerTest.h"

#include <QRasterWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {
namespace {

std::unique_ptr<QRasterWindow> toolWindow(QRect geometry, Qt::WindowFlags flags)
{
    auto window = std::make_unique<QRasterWindow>();
    window->setFlags(Qt::FramelessWindowHint | Qt::Tool | flags);
    window->setGeometry(geometry);
    window->show();
    return window;
}

void movePointer(QPoint to)
{
    X11TestProgram::server()->run(
        QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()) });
}

class KeyboardOfferTakerTest : public UnderWindowManagerTest { };

// twm gives the keyboard to no window without a title bar and takes it back
// whenever the pointer leaves one of ours; it offers it as the pointer comes
// onto one. A window that takes typing takes it then, each time the pointer
// comes back; one that does not take typing (home while closed) never.

TEST_P(KeyboardOfferTakerTest, AWindowWithoutATitleBarTakesTheKeyboardAsThePointerComesOntoIt)
{
    const KeyboardOfferTaker taker;
    const auto typing = toolWindow(QRect(100, 100, 200, 150), {});
    const auto notTyping = toolWindow(QRect(400, 100, 200, 150), Qt::WindowDoesNotAcceptFocus);
    ASSERT_TRUE(waitUntil([&] { return typing->isExposed() && notTyping->isExposed(); }, std::chrono::seconds(10)));
    bool notTypingWasActive = false;
    QObject::connect(notTyping.get(), &QWindow::activeChanged, [&] { notTypingWasActive |= notTyping->isActive(); });

    for (int visit = 0; visit < 2; ++visit) {
        movePointer(QPoint(700, 500));
        movePointer(QPoint(500, 175));
        movePointer(QPoint(200, 175));
        EXPECT_TRUE(waitUntil([&] { return typing->isActive(); }, std::chrono::seconds(5))) << "visit " << visit;
    }
    EXPECT_FALSE(notTypingWasActive);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardOfferTakerTest, testing::Values(WindowManagerKind::Twm),
    windowManagerName);

} // namespace
} // namespace velkin
