#pragma once

#include "Core/Support/Error.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;

// The views of the Velkin.Overlay QML module. The module's files are on
// every engine's default import path; a program that makes the views links
// Overlayplugin and imports it with Q_IMPORT_QML_PLUGIN(Velkin_OverlayPlugin).
namespace velkin::OverlayQml {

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
