#pragma once

#include "Core/Support/Error.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;

// The Velkin.Overlay QML module: the module is a static library without a
// plugin, so its types are registered from here, once, before the first
// view is made. Every engine that makes overlay views is prepared with it.
namespace velkin::OverlayQml {

void prepare(QQmlEngine& engine);

// The module's view of that name ("BuddyView", "OverlayScene", ...).
QUrl view(const QString& name);

// A view that could not be made: a fault of the build, named in the message.
class ViewError : public Error {
public:
    using Error::Error;
};

// Makes the view with its required properties; throws ViewError.
std::unique_ptr<QQuickItem> make(QQmlEngine& engine, const QString& name, const QVariantMap& properties);

} // namespace velkin::OverlayQml
