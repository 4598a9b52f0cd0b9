/*
 * Turns the change signals of an item model into short lines of text that a test can compare with
 * an expected list. The constructor connects one lambda to each signal it follows, and they append
 * to one shared list in the order of emission. Calling take() hands that list over and leaves it
 * empty, so a result covers only what came since the call before.
 */
#pragma once

#include <QAbstractItemModel>
#include <QStringList>

namespace velkin {

// Writes down every structural and data signal of a list model, in order:
// "insert 0-59", "remove 3-3", "move 5 before 0", "change 2 [preview]",
// "reset", "layout".
class ModelSignals {
public:
    explicit ModelSignals(const QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
            [this](const QModelIndex&, int first, int last) { m_seen.append(QStringLiteral("insert %1-%2").arg(first).arg(last)); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
            [this](const QModelIndex&, int first, int last) { m_seen.append(QStringLiteral("remove %1-%2").arg(first).arg(last)); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                // Both row numbers are counted before the move, so row 0 moved behind row 1 reads
                // "move 0 before 2".
                m_seen.append(first == last ? QStringLiteral("move %1 before %2").arg(first).arg(before)
                                            : QStringLiteral("move %1-%2 before %3").arg(first).arg(last).arg(before));
            });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
            [this, &model](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                QStringList names;
                // An empty list of roles, with which Qt says that any role may have changed, gives
                // "change 2 []".
                for (const int role : roles)
                    names.append(QString::fromUtf8(model.roleNames().value(role)));
                const QString rows = from.row() == to.row() ? QString::number(from.row())
                                                            : QStringLiteral("%1-%2").arg(from.row()).arg(to.row());
                m_seen.append(QStringLiteral("change %1 [%2]").arg(rows, names.join(u' ')));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { m_seen.append(QStringLiteral("reset")); });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_context, [this] { m_seen.append(QStringLiteral("layout")); });
    }

    // What was seen since the last take.
    QStringList take() { return std::exchange(m_seen, {}); }

private:
    // The context of the connections: Qt drops them when it is destroyed with this object, so that
    // no lambda runs with a dangling this while the model lives on.
    QObject m_context;
    QStringList m_seen;
};

} // namespace velkin
