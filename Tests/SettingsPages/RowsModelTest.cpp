/*
 * Feeds a list model a series of new lists and counts the signals each one causes. Rows are
 * matched by key, so a view could keep its items and state, which a reset would throw away.
 */
#include "SettingsPages/RowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

struct Row {
    QString key;
    int value = 0;
    bool operator==(const Row&) const = default;
};

constexpr int valueRole = Qt::UserRole + 1;

QList<Row> rows(std::initializer_list<const char*> keys, int value = 0)
{
    QList<Row> result;
    for (const char* key : keys)
        result.append({ QString::fromLatin1(key), value });
    return result;
}

TEST(RowsModelTest, ANewListArrivesAsRemovalsMovesInsertionsAndChangesNeverAsAReset)
{
    RowsModel<Row> model({ { valueRole, "value" } }, [](const Row& row) { return row.key; },
        [](const Row& row, int role) { return role == valueRole ? QVariant(row.value) : QVariant(); });
    // Checks the model's signals and indexes after each change and aborts the test at the first
    // inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setRows(rows({ "a", "b", "c", "d" }));
    model.setRows(rows({ "a", "c", "d" }));
    EXPECT_EQ(removed.count(), 1);
    // Moving "d" to the front is one move; shifting "a" and "c" behind it would take two.
    model.setRows(rows({ "d", "a", "c" }));
    EXPECT_EQ(moved.count(), 1);
    QList<Row> edited = rows({ "d", "a", "c" });
    edited[1].value = 7;
    model.setRows(edited);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(1), valueRole), 7);
    // Mixes the kinds of change: "x" is new, "a" comes twice although it serves as a key, and its
    // value falls from 7 back to 0.
    model.setRows(rows({ "x", "d", "a", "a", "c" }));
    EXPECT_EQ(model.rows(), rows({ "x", "d", "a", "a", "c" }));
    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.roleNames().value(valueRole), "value");
}

} // namespace
} // namespace velkin
