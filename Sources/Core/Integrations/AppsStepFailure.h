#pragma once

#include <QString>

#include <variant>

namespace velkin {

// Why a model reply of a spoken apps turn cannot be used. Its note goes back
// to the model so that it can answer again.
struct AppsStepFailure {
    // A tag that could not be read; `kind` is "FIND", "RUN", "DONE" or "STUCK".
    struct BadTag {
        QString kind;
        bool operator==(const BadTag&) const = default;
    };
    struct NoTag {
        bool operator==(const NoTag&) const = default;
    };
    struct TwoTags {
        bool operator==(const TwoTags&) const = default;
    };
    // The arguments after a RUN tag were not one JSON object.
    struct BadArguments {
        bool operator==(const BadArguments&) const = default;
    };

    std::variant<BadTag, NoTag, TwoTags, BadArguments> value;

    bool operator==(const AppsStepFailure&) const = default;

    // The correction sent back to the model.
    QString note() const;
};

} // namespace velkin
