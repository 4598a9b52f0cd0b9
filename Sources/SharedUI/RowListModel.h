#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <vector>

namespace velkin {

// A list model whose rows are small records, each with a key that names it
// across changes (`QString Row::key() const`). The owner works out the whole
// list again and hands it to setRows(); the model reports the difference as
// QML's views want it: rows removed, rows moved, rows inserted and rows
// changed (with the roles that changed), never a reset, so that a view keeps
// its delegates, its scroll position and its transitions.
//
// A subclass gives the role names and the value of a row for a role.
template<typename Row>
class RowListModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return value(m_rows.at(index.row()), role);
    }

    const QList<Row>& rows() const { return m_rows; }

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual QVariant value(const Row& row, int role) const = 0;

    // A key given twice keeps its first row.
    void setRows(QList<Row> next)
    {
        QSet<QString> seen;
        next.removeIf([&seen](const Row& row) {
            const QString key = row.key();
            if (seen.contains(key))
                return true;
            seen.insert(key);
            return false;
        });
        removeMissing(next);
        moveIntoOrder(next);
        insertNew(next);
        reportChanges(next);
    }

private:
    static QHash<QString, qsizetype> positions(const QList<Row>& rows)
    {
        QHash<QString, qsizetype> at;
        at.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            at.insert(rows[i].key(), i);
        return at;
    }

    // Runs of neighbouring rows go in one step.
    void removeMissing(const QList<Row>& next)
    {
        QSet<QString> kept;
        for (const Row& row : next)
            kept.insert(row.key());
        for (qsizetype last = m_rows.size() - 1; last >= 0; --last) {
            if (kept.contains(m_rows[last].key()))
                continue;
            qsizetype first = last;
            while (first > 0 && !kept.contains(m_rows[first - 1].key()))
                --first;
            beginRemoveRows({}, int(first), int(last));
            m_rows.remove(first, last - first + 1);
            endRemoveRows();
            last = first;
        }
    }

    // The rows that keep their place are the longest run already in the new
    // order; every other row moves once, to just after the row that comes
    // before it in the new order.
    void moveIntoOrder(const QList<Row>& next)
    {
        const QHash<QString, qsizetype> target = positions(next);
        std::vector<qsizetype> order;
        order.reserve(size_t(m_rows.size()));
        for (const Row& row : m_rows)
            order.push_back(target.value(row.key()));
        const QSet<qsizetype> staying = longestIncreasing(order);
        if (qsizetype(staying.size()) == m_rows.size())
            return;

        std::vector<qsizetype> placed = order;
        std::sort(placed.begin(), placed.end());
        for (size_t i = 0; i < placed.size(); ++i) {
            const qsizetype wanted = placed[i];
            if (staying.contains(wanted))
                continue;
            qsizetype from = 0;
            while (target.value(m_rows[from].key()) != wanted)
                ++from;
            qsizetype to = 0;
            if (i > 0) {
                const qsizetype previous = placed[i - 1];
                while (target.value(m_rows[to].key()) != previous)
                    ++to;
                ++to;
            }
            if (from == to || from + 1 == to)
                continue;
            beginMoveRows({}, int(from), int(from), {}, int(to));
            m_rows.move(from, from < to ? to - 1 : to);
            endMoveRows();
        }
    }

    // The values of the longest strictly increasing subsequence.
    static QSet<qsizetype> longestIncreasing(const std::vector<qsizetype>& values)
    {
        std::vector<size_t> tails;
        std::vector<qsizetype> before(values.size(), -1);
        for (size_t i = 0; i < values.size(); ++i) {
            const auto slot = std::lower_bound(tails.begin(), tails.end(), values[i],
                [&values](size_t index, qsizetype value) { return values[index] < value; });
            if (slot != tails.begin())
                before[i] = qsizetype(*(slot - 1));
            if (slot == tails.end())
                tails.push_back(i);
            else
                *slot = i;
        }
        QSet<qsizetype> kept;
        for (qsizetype i = tails.empty() ? -1 : qsizetype(tails.back()); i >= 0; i = before[size_t(i)])
            kept.insert(values[size_t(i)]);
        return kept;
    }

    void insertNew(const QList<Row>& next)
    {
        QSet<QString> present;
        for (const Row& row : m_rows)
            present.insert(row.key());
        for (qsizetype first = 0; first < next.size(); ++first) {
            if (present.contains(next[first].key()))
                continue;
            qsizetype end = first + 1;
            while (end < next.size() && !present.contains(next[end].key()))
                ++end;
            beginInsertRows({}, int(first), int(end - 1));
            for (qsizetype i = first; i < end; ++i)
                m_rows.insert(i, next[i]);
            endInsertRows();
            first = end - 1;
        }
    }

    void reportChanges(const QList<Row>& next)
    {
        const QList<int> roles = roleNames().keys();
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (m_rows[i] == next[i])
                continue;
            QList<int> changed;
            for (const int role : roles) {
                if (value(m_rows[i], role) != value(next[i], role))
                    changed.append(role);
            }
            std::sort(changed.begin(), changed.end());
            m_rows[i] = next[i];
            if (!changed.isEmpty())
                Q_EMIT dataChanged(index(int(i)), index(int(i)), changed);
        }
    }

    QList<Row> m_rows;
};

} // namespace velkin
