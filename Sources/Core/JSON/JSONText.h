#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Support/Error.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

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
// allowed). A U+FEFF that starts a string is kept like any other character; a
// number too small for a double reads as the nearest one, zero. Throws
// JSONError naming the byte offset of the fault.
JSONValue read(QByteArrayView utf8);

// Reads a document that must be an array, handing each element to `element`
// as soon as it is read, so that a long list never exists as one value. The
// element is only lent: the next one is read over it, reusing its storage
// where the two have the same shape, so that records of one shape cost
// little more than the strings kept from them. An exception from `element`
// ends the reading.
void readArray(QByteArrayView utf8, const std::function<void(const JSONValue&)>& element);

// Fills `into` with up to `most` of the document's next bytes and answers
// how many: 0 once the document has ended.
using ReadMore = std::function<qsizetype(char* into, qsizetype most)>;

// The same as readArray() above for a document read piece by piece from
// `more` as it goes, so that the text of a long list never exists whole in
// memory beside the records made of it. Only the element being read and a
// piece ahead of it are held; offsets in errors count from the document's
// start.
void readArray(const ReadMore& more, const std::function<void(const JSONValue&)>& element);

// Reads the document like read() and offers `replace` the text of every
// string value (member names are left alone); a value it answers takes the
// place of that string, written with escaped slashes when the old one had
// them. Every other byte stays as it was: the same bytes when nothing was
// replaced. Throws JSONError for text that is not JSON.
QByteArray replaceStrings(QByteArrayView utf8, const std::function<std::optional<QString>(const QString&)>& replace);

// Throws JSONError for a NaN or an infinite number.
QByteArray write(const JSONValue& value, JSONWriteOptions options = {});

} // namespace JSONText

} // namespace velkin
