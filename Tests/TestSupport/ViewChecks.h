#pragma once

#include "SharedUI/Views.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

// Header-only, so that only the test programs of view modules link QtQml.
namespace velkin {

// Every warning an engine gives while views are made and drawn, so that a
// test can treat them as failures: a property QML cannot read, a binding
// that fails, an import that is missing.
class QmlWarnings {
public:
    explicit QmlWarnings(QQmlEngine& engine)
    {
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                m_seen.append(warning.toString());
        });
    }

    // The warnings seen since the last call.
    QStringList take() { return std::exchange(m_seen, {}); }

private:
    QStringList m_seen;
};

// A view made through Views::make from QML text, written to a file of its own.
inline std::unique_ptr<QQuickItem> viewFromText(
    QQmlEngine& engine, const QByteArray& qml, const QVariantMap& properties = {})
{
    static QTemporaryDir folder;
    static int made = 0;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("View%1.qml").arg(++made));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(qml) != qml.size())
        throw std::runtime_error("The test view could not be written.");
    file.close();
    return Views::make(engine, QUrl::fromLocalFile(path), properties);
}

} // namespace velkin
