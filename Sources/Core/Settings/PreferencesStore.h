#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Support/SaveRetry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>

namespace velkin {

// The user's preferences: a JSON object file in the per-user config folder,
// rewritten atomically on every write. Values keep their JSON types (a
// string among numbers, a list, a Boolean stay what they are), which an INI
// file would lose.
//
// Registered defaults live in memory only: they answer reads of keys the
// user never wrote and are never written to the file. A write that cannot
// be saved still stands in memory, and the store saves again (`saves()`).
// Safe to use from any thread; `changed` is emitted on the writing thread
// after every write.
class PreferencesStore final : public QObject {
    Q_OBJECT
public:
    // Reads the file now. A missing file is an empty store; a file that is
    // not a JSON object is moved aside to "<file>.corrupt" and the store
    // starts empty, so that the next write cannot destroy what it held.
    explicit PreferencesStore(QString filePath, QObject* parent = nullptr);

    // The application's own file: "Velkin/preferences.json" in the per-user
    // config folder ($XDG_CONFIG_HOME, else ~/.config).
    static QString standardFilePath();

    QString filePath() const { return m_filePath; }

    // How saving goes: failures, and saving again while they last; lives on
    // the thread that made the store.
    const SaveRetry& saves() const { return m_saves; }

    // The user's value, else the registered default, else nothing.
    std::optional<JSONValue> value(const QString& key) const;

    // Whether the user ever wrote the key (registered defaults do not count).
    bool contains(const QString& key) const;
    // The keys the user wrote, in ascending order.
    QStringList keys() const;

    // The registered default alone.
    std::optional<JSONValue> registeredValue(const QString& key) const;

    // Registration replaces earlier defaults of the same keys; it writes
    // nothing and notifies nobody.
    void registerDefaults(const JSONValue::Object& defaults);

    // Stores the value and rewrites the file. A value JSON cannot carry (a
    // NaN or an infinite number) is refused and logged; false then.
    bool setValue(const QString& key, const JSONValue& value);

    void remove(const QString& key);

Q_SIGNALS:
    void changed(const QString& key);

private:
    void load();
    // Writes the values as they stand, under the lock, which it lets go
    // before it settles the outcome (whose listeners may read the store).
    void save();

    const QString m_filePath;
    mutable std::mutex m_mutex;
    JSONValue::Object m_values;
    JSONValue::Object m_defaults;
    SaveRetry m_saves;
};

} // namespace velkin
