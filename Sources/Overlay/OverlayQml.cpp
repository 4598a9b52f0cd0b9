/*
 * Makes the overlay's views from the QML files in the program's resources and reports a failure as
 * one ViewError that joins all the component's messages.
 */
#include "Overlay/OverlayQml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace velkin::OverlayQml {

QUrl view(const QString& name)
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Velkin/Overlay/qml/") + name + QStringLiteral(".qml"));
}

std::unique_ptr<QQuickItem> make(QQmlEngine& engine, const QString& name, const QVariantMap& properties)
{
    QQmlComponent component(&engine, view(name));
    const auto failure = [&] {
        QStringList errors;
        for (const QQmlError& error : component.errors())
            errors.append(error.toString());
        return ViewError(
            QStringLiteral("The overlay view %1 could not be made: %2").arg(name, errors.join(QStringLiteral("; "))));
    };
    // Creating from a component that is not ready crashes Qt 6.4.
    if (!component.isReady())
        throw failure();
    // The properties are given with the creation, because QML refuses an object whose required
    // properties are unset.
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item)
        throw failure();
    // Released only after the cast succeeded; until then a wrong root object is destroyed with
    // `made`.
    made.release();
    return std::unique_ptr<QQuickItem>(item);
}

} // namespace velkin::OverlayQml
