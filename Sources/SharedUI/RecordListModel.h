#pragma once

#include "SharedUI/RowListModel.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <functional>

namespace velkin {

// A RowListModel over a presenter's own small records: the role names and
// how to read a role of a row are given to the constructor, so a presenter
// needs no subclass for each of its lists.
template<typename Row>
class RecordListModel final : public RowListModel<Row> {
public:
    using Read = std::function<QVariant(const Row&, int role)>;

    RecordListModel(QHash<int, QByteArray> roles, Read read, QObject* parent = nullptr)
        : RowListModel<Row>(parent)
        , m_roles(std::move(roles))
        , m_read(std::move(read))
    {
    }

    using RowListModel<Row>::setRows;

    QHash<int, QByteArray> roleNames() const override { return m_roles; }

protected:
    QVariant value(const Row& row, int role) const override { return m_read(row, role); }

private:
    QHash<int, QByteArray> m_roles;
    Read m_read;
};

} // namespace velkin
