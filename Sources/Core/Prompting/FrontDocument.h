#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// The whole text of the document in front of the user, read when a reply
// asks for it.
struct FrontDocument {
    enum class Kind { Pdf, File, Page };

    Kind kind = Kind::File;
    // As the user sees it: a file name or a page title.
    QString name;
    QString text;

    bool operator==(const FrontDocument&) const = default;

    // "pdf", "file", "page".
    static QString toString(Kind kind);
    // Exact raw values only.
    static std::optional<Kind> kindFromString(QStringView text);
};

} // namespace velkin
