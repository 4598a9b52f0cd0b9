#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace velkin {

// A list for QML whose rows are plain records: each row has a key that
// names it, and every new list given to setRows() is applied as the removals,
// moves, insertions and changes that turn the old rows into the new, never
// as a reset, so that views keep their delegates, scroll position and
// animations. Roles are numbered from Qt::UserRole + 1 by the owner, which
// also says how to read each role of a row. Rows compare with ==; keys that
// repeat are told apart by their order.
template<typename Row>
class RowsModel final : public QAbstractListModel {
public:
    using Key = std::function<QString(const Row&)>;
    using Read = std::function<QVariant(const Row&, int role)>;

    RowsModel(QHash<int, QByteArray> roles, Key key, Read read, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_roles(std::move(roles))
        , m_key(std::move(key))
        , m_read(std::move(read))
    {
    }

    const QList<Row>& rows() const { return m_rows; }

    void setRows(const QList<Row>& rows)
    {
        if (m_rows.isEmpty()) {
            if (rows.isEmpty())
                return;
            beginInsertRows({}, 0, int(rows.size() - 1));
            m_rows = rows;
            endInsertRows();
            return;
        }
        const QStringList wanted = keys(rows);
        removeRowsNotIn(QSet<QString>(wanted.begin(), wanted.end()));
        QStringList current = keys(m_rows);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            const qsizetype found = current.indexOf(wanted[index], index);
            if (found < 0) {
                beginInsertRows({}, int(index), int(index));
                m_rows.insert(index, rows[index]);
                current.insert(index, wanted[index]);
                endInsertRows();
                continue;
            }
            if (found != index) {
                beginMoveRows({}, int(found), int(found), {}, int(index));
                m_rows.move(found, index);
                current.move(found, index);
                endMoveRows();
            }
            if (!(m_rows[index] == rows[index])) {
                m_rows[index] = rows[index];
                Q_EMIT dataChanged(this->index(int(index)), this->index(int(index)));
            }
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return m_read(m_rows[index.row()], role);
    }

    QHash<int, QByteArray> roleNames() const override { return m_roles; }

private:
    QStringList keys(const QList<Row>& rows) const
    {
        QStringList result;
        QHash<QString, int> seen;
        for (const Row& row : rows) {
            const QString key = m_key(row);
            const int repeat = seen[key]++;
            result.append(repeat == 0 ? key : key + u'\u0001' + QString::number(repeat));
        }
        return result;
    }

    void removeRowsNotIn(const QSet<QString>& wanted)
    {
        const QStringList current = keys(m_rows);
        for (qsizetype last = current.size() - 1; last >= 0;) {
            if (wanted.contains(current[last])) {
                --last;
                continue;
            }
            qsizetype first = last;
            while (first > 0 && !wanted.contains(current[first - 1]))
                --first;
            beginRemoveRows({}, int(first), int(last));
            m_rows.remove(first, last - first + 1);
            endRemoveRows();
            last = first - 1;
        }
    }

    QHash<int, QByteArray> m_roles;
    Key m_key;
    Read m_read;
    QList<Row> m_rows;
};

} // namespace velkin
