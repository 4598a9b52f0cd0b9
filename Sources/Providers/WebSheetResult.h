#pragma once

#include <QString>

#include <variant>

namespace velkin {

// How a web authentication sheet ended.
struct WebSheetResult {
    // The sheet ended on the application's URL scheme; the link as received,
    // in its own letter case (a QUrl would lower-case its host).
    struct Callback {
        QString link;
        bool operator==(const Callback&) const = default;
    };
    // The user closed the sheet.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    // The sheet did not start, or ended with any other error.
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<Callback, Cancelled, Failed> value;

    bool operator==(const WebSheetResult&) const = default;
};

} // namespace velkin
