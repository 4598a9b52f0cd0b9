#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <optional>

namespace velkin {

// One file a run delivered, relative to the agent's folder.
struct WozzleFile {
    enum class Kind { Web, Pdf, Image, Other };

    QString path;
    Kind kind = Kind::Other;

    // The kind decided from the path's extension.
    explicit WozzleFile(QString path);
    WozzleFile(QString path, Kind kind);

    static Kind kindOfPath(QStringView path);
    // The text after the last dot of the last path component, as written;
    // empty when there is none (a leading dot names a hidden file instead).
    static QString pathExtension(QStringView path);
    // The text after the last slash, a trailing slash ignored.
    static QString lastPathComponent(QStringView path);

    // The last path component, shown as the file's title.
    QString name() const;

    bool operator==(const WozzleFile&) const = default;

    static QString toString(Kind kind);
    static std::optional<Kind> kindFromString(QStringView text);

    JSONValue toJson() const;
    static WozzleFile fromJson(const JSONValue& json);
};

} // namespace velkin
