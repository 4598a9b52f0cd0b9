#pragma once

#include <QString>

// A test's UTF-8 literal as a QString: the project builds without Qt's
// implicit conversions from char strings.
inline QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}
