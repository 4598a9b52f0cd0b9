#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

namespace velkin {

// Stands on the accessibility bus in front of Qt's own answerer for the
// program's accessible objects and answers itself where Qt 6.4 answers
// wrongly: an object's place in its window's coordinates (a component's
// extents, position and whether it holds a point), which Qt gives with the
// left edge moved by the window's x and the object's x in place of its y.
// Every other call is Qt's.
class AtspiWindowCoordinates : public QDBusVirtualObject {
    Q_OBJECT
public:
    // Puts one in front of Qt's answerer whenever Qt's bridge is on the
    // accessibility bus: now, and each time accessibility comes on. Safe to
    // call again.
    static void install();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit AtspiWindowCoordinates(QDBusVirtualObject* qt);

    QPointer<QDBusVirtualObject> m_qt;
};

} // namespace velkin
