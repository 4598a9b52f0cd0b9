#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Settings/PreferencesStore.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// Carries a user's state over from the application's older name, once: the
// older preferences are copied into the current ones, the older data folder
// takes the current data folder's place, and every saved absolute path into
// the older folder is pointed at the new one. Runs at launch, before anything
// reads the settings or the data folder.
//
// A marker in the preferences says it is done, and it is set only once every
// step worked: a move or a rewrite that failed is tried again at the next
// launch, and until the folder has moved the application keeps working in the
// older folder, so no data is left behind.
namespace velkin::BrandMigration {

// The folder names under the per-user data folder.
inline constexpr QStringView legacyFolderName = u"Tessary";
inline constexpr QStringView folderName = u"Velkin";
// The preference that marks the migration done.
inline constexpr QStringView markerKey = u"migratedFromTessary";

// The older bundle identifier: the older reverse-DNS prefix and ".app".
QString legacyBundleID();

// Where the older name kept its preferences, beside the current file.
QString legacyPreferencesPath(const QString& preferencesPath);

// The older preferences; nothing when the file is missing or is not a JSON
// object.
std::optional<JSONValue::Object> readLegacyPreferences(const QString& path);

struct Environment {
    // The current preferences, with their defaults registered.
    PreferencesStore& preferences;
    std::optional<JSONValue::Object> legacyPreferences;
    // The current and the older data folder.
    QString dataFolder;
    QString legacyDataFolder;
    // Moves a folder to a path where nothing is; whether it worked.
    std::function<bool(const QString& from, const QString& to)> moveFolder;
};

// Renames the folder, or copies and removes it where a rename cannot cross
// file systems.
bool moveFolder(const QString& from, const QString& to);

// Copies the folder beside the target, links as their own text (so a
// relative link still points inside the moved folder), renames the copy into
// place and removes the original; a failed copy is removed again.
bool copyAndRemoveFolder(const QString& from, const QString& to);

// The path with the older folder replaced, when it is exactly that folder or
// lies inside it; nothing for any other text.
std::optional<QString> rewrittenPath(const QString& text, const QString& legacyFolder, const QString& folder);

// Runs what is left to do and answers the data folder the application is to
// use: the current one, or the older one while it could not be moved.
QString run(const Environment& environment);

} // namespace velkin::BrandMigration
