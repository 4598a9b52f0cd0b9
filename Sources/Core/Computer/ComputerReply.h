#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <optional>

namespace velkin {

// The answer to one computer call, and the result of every agent tool
// handler in the application.
struct ComputerReply {
    // What the model reads.
    QString text;
    // A screenshot as base64 of JPEG data.
    std::optional<QString> image;
    bool isError = false;

    bool operator==(const ComputerReply&) const = default;

    // The call never reached the application.
    static ComputerReply unreachable();
    // The request was delivered but no usable answer came back, so the
    // action may have happened.
    static ComputerReply interrupted();
    // The call's token belongs to no open run.
    static ComputerReply stopped();
    static ComputerReply error(QString text);

    // "image" is left out when there is none.
    JSONValue toJson() const;
    // "text" and "isError" are required; a missing or null "image" is no
    // image; other members are ignored. Throws JSONError.
    static ComputerReply fromJson(const JSONValue& json);
};

} // namespace velkin
