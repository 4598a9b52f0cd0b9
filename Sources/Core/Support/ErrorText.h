#pragma once

#include <QString>

#include <exception>

namespace velkin {

// What a caught failure says: the message of our own errors, the
// description of any other standard exception, and `ofUnknownType` for
// anything else.
QString errorText(std::exception_ptr error, const QString& ofUnknownType);

// The same for a log line, where a failure of unknown type says just that.
QString errorText(std::exception_ptr error);

} // namespace velkin
