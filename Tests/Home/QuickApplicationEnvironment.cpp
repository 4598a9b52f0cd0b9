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
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QuickApplicationEnvironment);

} // namespace
