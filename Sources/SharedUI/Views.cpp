/*
 * Turns a module and view name, or the URL of a QML file, into a live item that the caller owns.
 * The named form only builds the URL and passes it on; the other checks loading, creation and the
 * root's type in turn, throwing a ViewError at the first that fails.
 */
#include "SharedUI/Views.h"

#include "SharedUI/ControlAccessible.h"
#include "SharedUI/ViewError.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>

namespace velkin::Views {

namespace {

ViewError failure(const QUrl& file, const QList<QQmlError>& errors, const QString& otherwise)
{
    QStringList lines;
    for (const QQmlError& error : errors)
        lines.append(error.toString());
    return ViewError(QStringLiteral("The view %1 could not be made: %2")
                         .arg(file.toString(), lines.isEmpty() ? otherwise : lines.join(QStringLiteral("; "))));
}

} // namespace

QUrl url(const QString& module, const QString& name)
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Velkin/%1/qml/%2.qml").arg(module, name));
}

std::unique_ptr<QQuickItem> make(
    QQmlEngine& engine, const QString& module, const QString& name, const QVariantMap& properties)
{
    return make(engine, url(module, name), properties);
}

std::unique_ptr<QQuickItem> make(QQmlEngine& engine, const QUrl& file, const QVariantMap& properties)
{
    // The comma expression gives the static a value, so the install runs once, on the first call,
    // before that call loads its component.
    static const bool readable = (ControlAccessible::install(), true);
    Q_UNUSED(readable);
    QQmlComponent component(&engine, file);
    // Creating from a component that is not ready crashes Qt 6.4.
    if (!component.isReady())
        throw failure(file, component.errors(), QStringLiteral("it did not load"));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    if (!made)
        throw failure(file, component.errors(), QStringLiteral("it could not be created"));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item)
        throw failure(file, {}, QStringLiteral("its root is not a Qt Quick item"));
    // Both pointers name the same object, so `made` must let go before the returned pointer takes
    // over, or it would be deleted twice.
    made.release();
    return std::unique_ptr<QQuickItem>(item);
}

} // namespace velkin::Views
