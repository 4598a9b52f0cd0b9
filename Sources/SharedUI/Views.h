#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;

// The one way every window, snapshot set and test makes a view. A view is a
// QML file of a view module (`Velkin.<Module>`, its files on every engine's
// default import path); the process has one engine, owned by its
// composition root, and every view is made with it.
namespace velkin::Views {

// The QML file of the view `name` of the module `module` ("Home", "Overlay").
QUrl url(const QString& module, const QString& name);

// The view with its required properties set, its root a Qt Quick item that
// the caller owns. Throws ViewError naming the file, the line and the error.
// From the first view on, every item reads on the accessibility bus as
// `ControlAccessible` says.
std::unique_ptr<QQuickItem> make(
    QQmlEngine& engine, const QString& module, const QString& name, const QVariantMap& properties);
std::unique_ptr<QQuickItem> make(QQmlEngine& engine, const QUrl& file, const QVariantMap& properties);

} // namespace velkin::Views
