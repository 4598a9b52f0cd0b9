#include "Core/Support/PreferencesStore.h"

#include "Core/Computer/JSONText.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velkin {

PreferencesStore::PreferencesStore(QString filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
{
    load();
}

QString PreferencesStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Velkin/preferences.json");
}

void PreferencesStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        try {
            const JSONValue document = JSONText::read(file.readAll());
            if (const auto* members = document.object())
                m_values = *members;
            else
                problem = QStringLiteral("it does not hold a JSON object");
        } catch (const JSONError& error) {
            problem = error.message();
        }
    }
    if (problem.isEmpty())
        return;
    file.close();
    const QString aside = m_filePath + QStringLiteral(".corrupt");
    QFile::remove(aside);
    const bool moved = QFile::rename(m_filePath, aside);
    qCWarning(Log::general()).noquote() << QStringLiteral("The preferences file could not be read (%1); %2")
                                               .arg(problem, moved ? QStringLiteral("it was set aside as ") + aside
                                                                   : QStringLiteral("starting empty"));
}

void PreferencesStore::save()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    const QByteArray text = JSONText::write(JSONValue(m_values), { .pretty = true });
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        qCWarning(Log::general()).noquote() << QStringLiteral("The preferences could not be saved to %1: %2")
                                                   .arg(m_filePath, file.errorString());
}

std::optional<JSONValue> PreferencesStore::value(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    if (const auto found = m_values.find(key); found != m_values.end())
        return found->second;
    if (const auto found = m_defaults.find(key); found != m_defaults.end())
        return found->second;
    return std::nullopt;
}

bool PreferencesStore::contains(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

std::optional<JSONValue> PreferencesStore::registeredValue(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    if (const auto found = m_defaults.find(key); found != m_defaults.end())
        return found->second;
    return std::nullopt;
}

void PreferencesStore::registerDefaults(const JSONValue::Object& defaults)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [key, value] : defaults)
        m_defaults.insert_or_assign(key, value);
}

bool PreferencesStore::setValue(const QString& key, const JSONValue& value)
{
    try {
        JSONText::write(value);
    } catch (const JSONError& error) {
        qCWarning(Log::general()).noquote() << QStringLiteral("The preference %1 was not changed: %2").arg(key, error.message());
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_values.insert_or_assign(key, value);
        save();
    }
    Q_EMIT changed(key);
    return true;
}

void PreferencesStore::remove(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_values.erase(key) == 0)
            return;
        save();
    }
    Q_EMIT changed(key);
}

} // namespace velkin
