/*
 * Carries settings and data saved under an older application name over to the current one. run()
 * drives it: it stops early once the marker preference is true, otherwise copies the older
 * preferences, moves the data folder through the callback in Environment, then rewrites saved
 * paths in the preferences and in the folder's JSON files. The order matters, because copied
 * preferences hold older paths that the later rewrite has to find. The marker is stored last, so a
 * launch that stopped halfway repeats the steps, and strings already rewritten no longer match the
 * older folder.
 */
#include "Core/Settings/BrandMigration.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace velkin::BrandMigration {

namespace {

QString keyText(QStringView key)
{
    return key.toString();
}

// QFileInfo::isDir() follows links, so a link to a folder has to be ruled out separately.
bool isDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Every string inside the value, at any depth, rewritten; member names stay.
std::optional<JSONValue> rewritten(const JSONValue& value, const QString& legacyFolder, const QString& folder)
{
    // Nothing returned means nothing changed at this level or below, which lets callers skip
    // storing a value that stayed the same.
    if (const std::optional<QString> text = value.string())
        return rewrittenPath(*text, legacyFolder, folder);
    bool changed = false;
    if (const JSONValue::Array* items = value.array()) {
        JSONValue::Array copy = *items;
        for (JSONValue& item : copy) {
            if (std::optional<JSONValue> replaced = rewritten(item, legacyFolder, folder)) {
                item = std::move(*replaced);
                changed = true;
            }
        }
        return changed ? std::optional(JSONValue(std::move(copy))) : std::nullopt;
    }
    if (const JSONValue::Object* members = value.object()) {
        JSONValue::Object copy = *members;
        for (auto& [key, member] : copy) {
            if (std::optional<JSONValue> replaced = rewritten(member, legacyFolder, folder)) {
                member = std::move(*replaced);
                changed = true;
            }
        }
        return changed ? std::optional(JSONValue(std::move(copy))) : std::nullopt;
    }
    return std::nullopt;
}

// A legacy value is taken unless the user set the key to something of their
// own under the current name.
void copyLegacyPreferences(PreferencesStore& preferences, const JSONValue::Object& legacy)
{
    for (const auto& [key, value] : legacy) {
        const std::optional<JSONValue> current = preferences.value(key);
        // value() falls back to the registered default, so equality means the key still has its
        // default. With a default of 5, a current 5 gives way to the older value and a current 7
        // is kept. A current value without any default is kept too.
        if (current && preferences.registeredValue(key) != current)
            continue;
        preferences.setValue(key, value);
    }
}

void rewritePreferences(PreferencesStore& preferences, const QString& legacyFolder, const QString& folder)
{
    // keys() returns a copy, so setValue() may change the store during the loop. It lists stored
    // keys only, so registered defaults are not rewritten.
    for (const QString& key : preferences.keys()) {
        const std::optional<JSONValue> value = preferences.value(key);
        if (!value)
            continue;
        if (std::optional<JSONValue> replaced = rewritten(*value, legacyFolder, folder))
            preferences.setValue(key, *replaced);
    }
}

// The JSON files directly in the folder, with their saved paths rewritten.
// Whether every file that needed it was rewritten; a file that is not JSON
// holds no saved path and is left as it is.
bool rewriteFiles(const QString& folder, const QString& legacyFolder)
{
    bool complete = true;
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // The suffix is what follows the last dot, compared with case, so
        // "preferences.json.corrupt" is passed over.
        if (QFileInfo(path).suffix() != u"json" || QFileInfo(path).isSymLink())
            continue;
        const DataFile::Contents contents = DataFile::read(path);
        const QByteArray* bytes = std::get_if<QByteArray>(&contents);
        if (!bytes) {
            qCWarning(Log::general()).noquote() << QStringLiteral("%1 could not be read to move its saved paths").arg(path);
            // An incomplete result keeps run() from setting the marker, so this file gets another
            // attempt at the next launch.
            complete = false;
            continue;
        }
        QByteArray replaced;
        try {
            replaced = JSONText::replaceStrings(*bytes, [&](const QString& text) {
                return rewrittenPath(text, legacyFolder, folder);
            });
        } catch (const JSONError& error) {
            // The result stays complete here; otherwise one file that never parses would keep the
            // migration from finishing at every launch.
            qCInfo(Log::general()).noquote()
                << QStringLiteral("%1 is not JSON and keeps its text: %2").arg(path, error.message());
            continue;
        }
        if (replaced != *bytes && !DataFile::write(path, replaced)) {
            qCWarning(Log::general()).noquote() << QStringLiteral("%1 could not be written with its moved paths").arg(path);
            complete = false;
        }
    }
    return complete;
}

// The link's own text, relative or not: QFileInfo::symLinkTarget() would
// give the resolved absolute path, which points back into the folder that
// is removed after the copy.
std::optional<QString> brandLinkText(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
    // readlink() cuts off a long target without an error, so a length that fills all 4096 bytes
    // may be truncated and counts as failure.
    if (length < 0 || length >= target.size())
        return std::nullopt;
    return QFile::decodeName(target.first(length));
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    // QDir::System makes the listing include links whose target is missing; without it they would
    // be lost with the original folder.
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QFileInfo info(source);
        const QString target = to + u'/' + info.fileName();
        const std::optional<QString> link = info.isSymLink() ? brandLinkText(source) : std::nullopt;
        if (info.isSymLink() && !link)
            return false;
        // The link test comes first because isDir() is also true for a link to a folder, which
        // would then be copied as a full folder.
        const bool copied = info.isSymLink() ? QFile::link(*link, target)
            : info.isDir()                   ? copyFolder(source, target)
                                             : QFile::copy(source, target);
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

QString legacyBundleID()
{
    return QStringLiteral("org.tessary.app");
}

QString legacyPreferencesPath(const QString& preferencesPath)
{
    // Goes up two levels and down again: "/c/Velkin/preferences.json" gives "/c", then
    // "/c/Tessary/preferences.json".
    const QFileInfo current(preferencesPath);
    return QFileInfo(current.dir().path()).path() + u'/' + legacyFolderName.toString() + u'/' + current.fileName();
}

std::optional<JSONValue::Object> readLegacyPreferences(const QString& path)
{
    const DataFile::Contents contents = DataFile::read(path);
    const QByteArray* bytes = std::get_if<QByteArray>(&contents);
    if (!bytes)
        return std::nullopt;
    try {
        const JSONValue preferences = JSONText::read(*bytes);
        if (const JSONValue::Object* members = preferences.object())
            return *members;
    } catch (const JSONError&) {
    }
    // Reached both by text that does not parse and by valid JSON that is not an object; a file
    // that could not be read returned above without a warning.
    qCWarning(Log::general()).noquote() << QStringLiteral("The older preferences in %1 are not a JSON object and were not copied").arg(path);
    return std::nullopt;
}

bool moveFolder(const QString& from, const QString& to)
{
    return QDir().rename(from, to) || copyAndRemoveFolder(from, to);
}

bool copyAndRemoveFolder(const QString& from, const QString& to)
{
    const QString copy = to + QStringLiteral(".moving");
    // Clears what an interrupted attempt left behind, since QFile::copy() refuses to overwrite an
    // existing file.
    QDir(copy).removeRecursively();
    // The target name appears only once the copy is complete. A partial folder under that name
    // would make run() find both folders at the next launch and give up on the move.
    if (copyFolder(from, copy) && QDir().rename(copy, to)) {
        QDir(from).removeRecursively();
        return true;
    }
    QDir(copy).removeRecursively();
    return false;
}

std::optional<QString> rewrittenPath(const QString& text, const QString& legacyFolder, const QString& folder)
{
    if (text == legacyFolder)
        return folder;
    // The slash check keeps sibling names apart: with "/d/Tessary" moved to "/d/Velkin",
    // "/d/Tessary/a" becomes "/d/Velkin/a", while "/d/TessaryOld" does not match.
    if (text.startsWith(legacyFolder) && text.sliced(legacyFolder.size()).startsWith(u'/'))
        return folder + text.sliced(legacyFolder.size());
    return std::nullopt;
}

QString run(const Environment& environment)
{
    PreferencesStore& preferences = environment.preferences;
    const QString marker = keyText(markerKey);
    // A missing marker and one that is not a Boolean both count as not done.
    if (preferences.value(marker).value_or(JSONValue(false)).boolean().value_or(false))
        return environment.dataFolder;

    if (environment.legacyPreferences)
        copyLegacyPreferences(preferences, *environment.legacyPreferences);

    const QString& legacyFolder = environment.legacyDataFolder;
    const QString& folder = environment.dataFolder;
    const bool hasLegacyFolder = QFileInfo::exists(legacyFolder);
    if (hasLegacyFolder && QFileInfo::exists(folder)) {
        qCWarning(Log::general()).noquote()
            << QStringLiteral("Both %1 and %2 exist; the older folder is left where it is").arg(legacyFolder, folder);
        // The application works in the current folder from now on, so the
        // paths taken over with the older preferences point into it.
        rewritePreferences(preferences, legacyFolder, folder);
        preferences.setValue(marker, true);
        return folder;
    }
    if (hasLegacyFolder && !environment.moveFolder(legacyFolder, folder)) {
        qCWarning(Log::general()).noquote()
            << QStringLiteral("%1 could not be moved to %2; it is used where it is until it can").arg(legacyFolder, folder);
        // Returns before any path is rewritten, so saved paths keep pointing into the folder still
        // in use.
        return legacyFolder;
    }
    // Also reached when no older folder exists, which is how a launch after a successful move but
    // a failed file rewrite picks up the remaining work.
    rewritePreferences(preferences, legacyFolder, folder);
    if (isDirectory(folder) && !rewriteFiles(folder, legacyFolder))
        return folder;
    preferences.setValue(marker, true);
    return folder;
}

} // namespace velkin::BrandMigration
