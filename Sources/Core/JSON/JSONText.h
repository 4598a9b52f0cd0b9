#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Support/Error.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velkin {

// Text that is not JSON, or a value that JSON cannot carry.
class JSONError : public Error {
public:
    using Error::Error;
};

struct JSONWriteOptions {
    // Write "/" as "\/", as some peers and files expect.
    bool escapeSlashes = false;
    // Two-space indentation with "key" : value, one member per line.
    bool pretty = false;
};

// Reading and writing JSON text. Keys are always written in ascending order;
// whole numbers in the signed 64-bit range are written as integers (3.0 as
// "3", -0.0 as "0"), other numbers in their shortest exact form.
namespace JSONText {

// Strict RFC 8259 reading of one UTF-8 document (a scalar at the top level is
// allowed). Throws JSONError naming the byte offset of the fault.
JSONValue read(QByteArrayView utf8);

// Throws JSONError for a NaN or an infinite number.
QByteArray write(const JSONValue& value, JSONWriteOptions options = {});

} // namespace JSONText

} // namespace velkin
