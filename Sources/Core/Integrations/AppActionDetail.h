#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

namespace velkin {

// One labelled value of an approval card, such as the recipient of a message.
struct AppActionDetail {
    QString label;
    QString value;

    bool operator==(const AppActionDetail&) const = default;

    JSONValue toJson() const;
    static AppActionDetail fromJson(const JSONValue& json);
};

} // namespace velkin
