#pragma once

#include <QString>

// Paths as people read them.
namespace velkin::HomePath {

// The path with the home folder written "~" ("/home/ada/Notes" is
// "~/Notes"); any other path as it is.
QString abbreviated(const QString& path, const QString& home);

} // namespace velkin::HomePath
