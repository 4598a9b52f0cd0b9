/*
 * Keeps preferences in two maps, stored values and registered defaults, with reads trying the
 * stored ones first. A write changes the map under the mutex, releases it, saves the whole map to
 * the file and then signals the change. The mutex is not recursive, so save() and the signal have
 * to come after the lock is released.
 */
#include "Core/Settings/PreferencesStore.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"

#include <QStandardPaths>

namespace velkin {

PreferencesStore::PreferencesStore(QString filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_saves({ SavedData::Settings, [this] { save(); } })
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
    const DataFile::Contents contents = DataFile::read(m_filePath);
    // A missing file is a normal first start, so nothing is logged or set aside.
    if (std::holds_alternative<DataFile::Missing>(contents))
        return;
    QString problem = QStringLiteral("it cannot be read");
    if (const auto* bytes = std::get_if<QByteArray>(&contents)) {
        try {
            const JSONValue document = JSONText::read(*bytes);
            if (const auto* members = document.object()) {
                m_values = *members;
                return;
            }
            problem = QStringLiteral("it does not hold a JSON object");
        } catch (const JSONError& error) {
            problem = error.message();
        }
    }
    // Covers unreadable files as well as bad JSON, because the next save() writes to this same
    // path.
    const bool moved = DataFile::setAside(m_filePath);
    qCWarning(Log::general()).noquote() << QStringLiteral("The preferences file could not be read (%1); %2")
                                               .arg(problem, moved ? QStringLiteral("it was set aside as ") + m_filePath
                                                                         + QStringLiteral(".corrupt")
                                                                   : QStringLiteral("starting empty"));
}

void PreferencesStore::save()
{
    DataFile::WriteResult written;
    {
        // Holding the lock through the file write keeps concurrent saves in order, so an older
        // state cannot overwrite a newer one.
        std::lock_guard lock(m_mutex);
        written = DataFile::write(m_filePath, JSONText::write(JSONValue(m_values), { .pretty = true }));
    }
    m_saves.settle(written);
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

QStringList PreferencesStore::keys() const
{
    std::lock_guard lock(m_mutex);
    QStringList keys;
    for (const auto& [key, value] : m_values)
        keys.append(key);
    return keys;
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
        // A trial run whose text is discarded. It comes before the map changes, since one value
        // that cannot be written would make every later save() throw while it stayed there.
        JSONText::write(value);
    } catch (const JSONError& error) {
        qCWarning(Log::general()).noquote() << QStringLiteral("The preference %1 was not changed: %2").arg(key, error.message());
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_values.insert_or_assign(key, value);
    }
    save();
    Q_EMIT changed(key);
    // True means the value was accepted in memory; a failed file write does not change the result.
    return true;
}

void PreferencesStore::remove(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        // Removing a key that was not stored neither saves nor signals. After a real removal,
        // value() answers with the registered default again, if there is one.
        if (m_values.erase(key) == 0)
            return;
    }
    save();
    Q_EMIT changed(key);
}

} // namespace velkin
