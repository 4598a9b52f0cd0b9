#pragma once

#include <QString>

namespace velkin {

// An unusable tool call, described in one sentence written for the model.
// A value, not an exception: decoders return it beside their result.
struct ComputerToolError {
    QString message;

    bool operator==(const ComputerToolError&) const = default;
};

} // namespace velkin
