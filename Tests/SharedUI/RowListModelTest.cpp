/*
 * Checks that a RowListModel given a whole new list reports the difference as inserts, removals,
 * moves and changes. One test compares the exact signals for chosen steps; the other feeds random
 * lists to a Follower, which sees only the signals and must end with the same rows. An item model
 * tester watches the model in both and aborts when the model breaks Qt's rules.
 */
#include "SharedUI/RowListModel.h"

#include "TestSupport/ModelSignals.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace velkin {
namespace {

struct Row {
    QString name;
    int value = 0;

    // The key tells which row is which between two lists; a row with the same key but another
    // value has changed in place.
    QString key() const { return name; }
    bool operator==(const Row&) const = default;
};

class Rows final : public RowListModel<Row> {
public:
    static constexpr int valueRole = Qt::UserRole + 1;

    using RowListModel::setRows;

    QHash<int, QByteArray> roleNames() const override { return { { valueRole, "value" } }; }

protected:
    QVariant value(const Row& row, int role) const override
    {
        return role == valueRole ? QVariant(row.value) : QVariant();
    }
};

QList<Row> rows(const QString& names)
{
    QList<Row> made;
    for (const QChar name : names)
        made.append({ QString(name), 0 });
    return made;
}

// What a view that only follows the signals holds.
class Follower {
public:
    explicit Follower(const Rows& model)
    {
        // The new rows are read from the model while the signal is being handled, so the model
        // must already hold them at their reported places. The connections end with m_context, and
        // so with the follower.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
            [this, &model](const QModelIndex&, int first, int last) {
                for (int i = first; i <= last; ++i)
                    rows.insert(i, model.rows().at(i));
            });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
            [this](const QModelIndex&, int first, int last) { rows.remove(first, last - first + 1); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
            [this](const QModelIndex&, int first, int, const QModelIndex&, int before) {
                // Qt counts the target row before the moved row is taken out, but QList::move
                // wants the final index: moving 0 before 5 becomes move(0, 4).
                rows.move(first, first < before ? before - 1 : before);
            });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
            [this, &model](const QModelIndex& from, const QModelIndex& to) {
                for (int i = from.row(); i <= to.row(); ++i)
                    rows[i] = model.rows().at(i);
            });
    }

    QList<Row> rows;

private:
    QObject m_context;
};

TEST(RowListModel, EachKindOfChangeIsReportedInTheFewestSignals)
{
    Rows model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelSignals seen(model);
    model.setRows(rows(QStringLiteral("abcde")));
    EXPECT_EQ(seen.take(), QStringList { QStringLiteral("insert 0-4") });

    const struct {
        const char* to;
        QStringList signals;
    } steps[] = {
        { "eabcd", { QStringLiteral("move 4 before 0") } },
        { "abcde", { QStringLiteral("move 0 before 5") } },
        { "abxyde", { QStringLiteral("remove 2-2"), QStringLiteral("insert 2-3") } },
        { "ade", { QStringLiteral("remove 1-3") } },
        { "daeb", { QStringLiteral("move 0 before 2"), QStringLiteral("insert 3-3") } },
        { "daeb", {} },
        { "", { QStringLiteral("remove 0-3") } },
    };
    // Each step starts from the rows the last one left. From "abcde" to "abxyde", c goes from row
    // 2 and then x and y come in at 2 and 3.
    for (const auto& [to, signals] : steps) {
        SCOPED_TRACE(to);
        model.setRows(rows(QString::fromLatin1(to)));
        EXPECT_EQ(seen.take(), signals);
    }

    model.setRows({ { QStringLiteral("a"), 1 }, { QStringLiteral("b"), 1 } });
    // Drops the signals of the setup, so that the next take holds only the change under test.
    seen.take();
    // The first b changes row 1 from 1 to 2; the second b is left out, so no insert is reported.
    model.setRows({ { QStringLiteral("a"), 1 }, { QStringLiteral("b"), 2 }, { QStringLiteral("b"), 3 } });
    EXPECT_EQ(seen.take(), QStringList { QStringLiteral("change 1 [value]") }) << "a key given twice keeps its first row";
}

TEST(RowListModel, AViewThatFollowsTheSignalsEndsWithTheNewRows)
{
    // The fixed seed repeats the same numbers on each run, so a failing round can be reproduced.
    QRandomGenerator random(35);
    Rows model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Connected while the model is still empty, so both start from the same rows.
    Follower view(model);
    ModelSignals seen(model);
    for (int round = 0; round < 300; ++round) {
        QList<Row> next;
        for (int name = 0; name < 12; ++name) {
            // Keeps about two names in three, with values 0 to 2, so rounds mix all kinds of
            // change. No name comes twice, so the model can hold the list exactly as given.
            if (random.bounded(3) != 0)
                next.append({ QString(QChar(u'a' + name)), int(random.bounded(3)) });
        }
        std::shuffle(next.begin(), next.end(), random);
        model.setRows(next);
        ASSERT_EQ(model.rows(), next) << round;
        ASSERT_EQ(view.rows, next) << round;
        // The follower does not listen for resets or layout changes, so either one would be a
        // change it could not follow.
        for (const QString& signal : seen.take())
            ASSERT_FALSE(signal == u"reset" || signal == u"layout") << round;
    }
}

} // namespace
} // namespace velkin
