#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

// Where the idea of a suggestion card comes from: an item in one of the
// user's connected apps, or a page on the web.
struct SuggestionSource {
    QString title;
    std::optional<QUrl> url;
    // The connected app's slug.
    std::optional<QString> app;
    // One further line about the item.
    std::optional<QString> detail;

    bool operator==(const SuggestionSource&) const = default;

    // Absent members are left out.
    JSONValue toJson() const;
    // "title" is required; a "url" must be an absolute address. Missing and
    // null optional members are absent. Throws JSONError.
    static SuggestionSource fromJson(const JSONValue& json);
};

} // namespace velkin
