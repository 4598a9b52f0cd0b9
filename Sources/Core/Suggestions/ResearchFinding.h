#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

// One item that the research in the user's connected apps found.
struct ResearchFinding {
    // The app it was found in, as the server names it.
    QString app;
    QString title;
    // What the research learned about the item.
    QString detail;
    // Only https links are taken from the server.
    std::optional<QUrl> url;

    bool operator==(const ResearchFinding&) const = default;

    // "url" only when present.
    JSONValue toJson() const;
    // Nothing unless "app", "title" and "detail" are non-empty strings (not
    // trimmed: a blank counts). A "url" that is not an https address is left
    // out; the finding still reads.
    static std::optional<ResearchFinding> fromJson(const JSONValue& json);
};

} // namespace velkin
