#pragma once

#include <QString>

#include <exception>

namespace velkin {

// What a caught failure says, for a log line: the message of our own
// errors, the description of any other exception.
QString errorText(std::exception_ptr error);

} // namespace velkin
