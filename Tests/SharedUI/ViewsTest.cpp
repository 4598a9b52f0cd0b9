/*
 * Builds small views from QML text and checks that both kinds of failure surface. A view that is
 * made but holds a bad binding shows up in the warnings collected from the engine, while one that
 * cannot be made throws a ViewError whose message is checked. Each test gets a new fixture, so
 * warnings do not carry over between tests.
 */
#include "SharedUI/ViewError.h"
#include "SharedUI/Views.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace velkin {
namespace {

// A state with one member of a type QML cannot read, as a view module's state
// would have if a record or an optional value were put on its QML face.
class PlantedState : public QObject {
    Q_OBJECT
    Q_PROPERTY(int readable READ readable CONSTANT)
    Q_PROPERTY(std::optional<int> unreadable READ unreadable CONSTANT)

public:
    int readable() const { return 3; }
    std::optional<int> unreadable() const { return 3; }
};

class ViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQuickApplication(); }

    // Must stay above the collector, which is built from it; members are destroyed in reverse, so
    // the engine also outlives the collector.
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    PlantedState planted;
};

const QByteArray reading = R"(
import QtQuick
Item {
    required property QtObject planted
    property int shown: planted.%1
}
)";

TEST_F(ViewsTest, APropertyOfATypeQmlCannotReadIsAWarningTheChecksCatch)
{
    const QVariantMap properties { { QStringLiteral("planted"), QVariant::fromValue<QObject*>(&planted) } };
    const auto readable = viewFromText(engine, QString::fromLatin1(reading).arg(QStringLiteral("readable")).toUtf8(),
        properties);
    EXPECT_EQ(readable->property("shown").toInt(), 3);
    // Nothing collected so far, so the one warning counted below belongs to the unreadable
    // property.
    EXPECT_EQ(warnings.take(), QStringList());

    viewFromText(engine, QString::fromLatin1(reading).arg(QStringLiteral("unreadable")).toUtf8(), properties);
    const QStringList seen = warnings.take();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_THAT(seen.first().toStdString(), ::testing::HasSubstr(".qml:5:"));
}

TEST_F(ViewsTest, AViewThatCannotBeMadeNamesItsFileAndLine)
{
    const auto message = [&](const QByteArray& qml) -> std::string {
        try {
            viewFromText(engine, qml);
        } catch (const ViewError& error) {
            return error.message().toStdString();
        }
        // Returned rather than failed on, so a missing exception appears as a mismatch with the
        // expected text.
        return "nothing thrown";
    };
    EXPECT_THAT(message("import QtQuick\nItem {\n    width: nope\n    required property int count\n}"),
        ::testing::AllOf(::testing::HasSubstr("could not be made: "), ::testing::HasSubstr(".qml:")));
    EXPECT_THAT(message("import QtQuick\nimport Velkin.Missing\nItem {}"),
        ::testing::AllOf(::testing::HasSubstr(".qml:2:"), ::testing::HasSubstr("Velkin.Missing")));
    EXPECT_THAT(message("import QtQml\nQtObject {}"), ::testing::HasSubstr("its root is not a Qt Quick item"));
    EXPECT_THAT(message("import QtQuick\nItem { required property int count }"),
        ::testing::HasSubstr("count"));
}

} // namespace
} // namespace velkin

#include "ViewsTest.moc"
