#pragma once

#include "Core/Integrations/AppActionDetail.h"
#include "Core/Integrations/LocalTool.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <variant>

// The six built-in tools on the user's Obsidian vault: their definitions,
// limits, path rules, search ranking, edit rules and every reply text. The
// vault reader and writer does the file work with these rules.
namespace velkin::ObsidianTools {

inline constexpr QStringView slug = u"obsidian";
inline constexpr QStringView name = u"Obsidian";
inline constexpr qsizetype searchDefault = 10;
inline constexpr qsizetype searchMax = 20;
inline constexpr qsizetype scanLimit = 5000;
inline constexpr qint64 fileSizeLimit = 1024 * 1024;
inline constexpr qsizetype listLimit = 200;
inline constexpr qsizetype snippetLength = 160;
inline constexpr qsizetype snippetLines = 2;

inline constexpr QStringView searchNotes = u"search_notes";
inline constexpr QStringView readNote = u"read_note";
inline constexpr QStringView listNotes = u"list_notes";
inline constexpr QStringView createNote = u"create_note";
inline constexpr QStringView appendToNote = u"append_to_note";
inline constexpr QStringView replaceInNote = u"replace_in_note";

inline constexpr QStringView outside = u"That path is outside the vault.";
inline constexpr QStringView hidden = u"Hidden files and folders are off limits.";
inline constexpr QStringView noPath = u"Give a note's path.";
inline constexpr QStringView noQuery = u"Give something to search for.";
inline constexpr QStringView noFind = u"Give the text to find.";
inline constexpr QStringView noContent = u"Give the note's content.";
inline constexpr QStringView notUTF8 = u"That note isn't UTF-8 text, so it can't be changed.";
inline constexpr QStringView missingVault = u"Can't find the vault.";
inline constexpr QStringView emptyFolder = u"The folder is empty.";
inline constexpr QStringView notFound = u"That text isn't in the note.";

QString noNote(const QString& path);
QString noFolder(const QString& path);
QString exists(const QString& path);
QString noMatches(const QString& query);
QString repeated(qsizetype count);
QString created(const QString& path);
QString added(const QString& path);
QString replacedIn(const QString& path);
QString noTool(const QString& tool);

struct SearchHit {
    // Vault-relative.
    QString path;
    QStringList lines;

    bool operator==(const SearchHit&) const = default;
};

// A note path and its text, when the search read it.
using Note = std::pair<QString, std::optional<QString>>;

struct Replacement {
    struct Replaced {
        QString text;
        bool operator==(const Replaced&) const = default;
    };
    // The text occurs `count` times (two or more).
    struct Repeated {
        qsizetype count = 0;
        bool operator==(const Repeated&) const = default;
    };
    struct Missing {
        bool operator==(const Missing&) const = default;
    };

    std::variant<Replaced, Repeated, Missing> value;

    bool operator==(const Replacement&) const = default;
};

// The six tools, search first, each with the action "OBSIDIAN_" and its name.
const QList<LocalTool>& all();

// The argument `key` when it is a JSON string.
std::optional<QString> stringArgument(const JSONValue::Object& arguments, const QString& key);

// A path argument as a vault-relative note path ending in ".md" (any case).
std::optional<QString> notePath(QStringView argument);
// A folder argument as a vault-relative folder; empty is the top level.
QString folderPath(const std::optional<QString>& argument);
// An optional "limit" argument as a count from 1 to `searchMax`.
qsizetype searchLimit(const JSONValue* limit);

// A matching line cut to `snippetLength` characters around the query.
QString snippet(QStringView line, QStringView query);
// Snippets of the first `snippetLines` lines that contain the query.
QStringList matchingLines(QStringView text, QStringView query);
// Notes whose name contains the query, then notes whose text does.
QList<SearchHit> rank(QStringView query, const QList<Note>& notes, qsizetype limit);

QString searchText(const QList<SearchHit>& hits, const QString& query);
QString listText(QStringList entries);

QString appended(const QString& addition, const QString& note);
Replacement replacing(const QString& find, const QString& replacement, const QString& note);

// The rows of a write's approval card.
QList<AppActionDetail> approvalDetails(const JSONValue::Object& arguments);

} // namespace velkin::ObsidianTools
