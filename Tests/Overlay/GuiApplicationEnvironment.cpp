#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

// The views need a QGuiApplication; it is made before any test, so that no
// helper makes a plain QCoreApplication first. Kept for the whole program.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "velkin-overlay-tests";
        static char* argv[] = { name, nullptr };
        // Views are drawn offscreen, where the software renderer draws them
        // as the screen would.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        new QGuiApplication(argc, argv);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

} // namespace
