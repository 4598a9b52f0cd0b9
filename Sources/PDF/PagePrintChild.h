#pragma once

#include "PDF/HTMLPrinterError.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velkin {

// The process in which the application prints one page and then ends: the
// program run again with `option`, the page and its folder. The web engine,
// its helper processes and the OpenGL stack it starts live only as long as
// the page, so the application never holds them. What the process answers:
// exit status 0 with the PDF on its standard output, or the status of the
// HTMLPrinterError's reason with the error's message there.
namespace PagePrintChild {

inline constexpr QStringView option = u"--print-page";

// The arguments after the program.
QStringList arguments(const QString& page, const QString& folder);

// Prints the page in this process, offscreen, and answers as above. The
// process's main hands over its arguments before anything else is made.
int run(int argc, char** argv, const QString& page, const QString& folder);

// The error that an exit status other than 0 and its message stand for.
HTMLPrinterError error(int exitStatus, const QString& message);

} // namespace PagePrintChild

} // namespace velkin
