#pragma once

#include <QString>

#include <optional>

namespace velkin {

// The prompt that asks for a connected account's name.
struct AccountNameAsk {
    QString title;
    // What the answer field starts with.
    QString initial;
    // A second line under the title.
    std::optional<QString> message;
    // The confirming button's title.
    QString confirm;

    bool operator==(const AccountNameAsk&) const = default;
};

} // namespace velkin
