#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QQmlEngine;

namespace velkin {

// The picture files of one of a view module's snapshot sets: each view drawn
// at its size in points on the sets' grey ground, with a margin round it, at
// twice the points, into one folder.
class SnapshotSheet {
public:
    SnapshotSheet(QQmlEngine& engine, QString module, QString folder);

    // Makes `view` of the module with `properties`, draws it and writes
    // "<name>.png"; with a `cornerRadius` the view's corners are cut round,
    // as a window's, showing the ground. An empty `size` takes the view's
    // own, rounded up to whole points. Throws at the first failure.
    void write(const QString& name, const QString& view, const QVariantMap& properties, QSizeF size = {},
        double cornerRadius = 0);

    const QStringList& written() const { return m_written; }

private:
    QQmlEngine& m_engine;
    QString m_module;
    QString m_folder;
    QStringList m_written;
};

} // namespace velkin
