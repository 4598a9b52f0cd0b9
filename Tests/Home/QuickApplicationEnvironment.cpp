#include "SharedUI/FileThumbnail.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/QuickApplication.h"

#include <gtest/gtest.h>

namespace {

// The hover view is a Qt Quick item and needs a QGuiApplication; it is made
// before any test, so that the model's fixture finds it instead of making a
// plain QCoreApplication first.
class QuickApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { velkin::ensureQuickApplication(); }
    // The views' shared thumbnail cache belongs to the application object,
    // which a test program never deletes. Deleting the cache waits for the
    // renders that a test's last card started; left running, they met the
    // program's exit taking Qt's image plugins from under them (a locked
    // mutex destroyed, the heap corrupted, now and then a run hung).
    void TearDown() override { delete &velkin::FileThumbnail::shared(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QuickApplicationEnvironment);

} // namespace
