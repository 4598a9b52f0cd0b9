#pragma once

#include "Core/AppGuides/AppGuide.h"
#include "Core/Support/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velkin {

// A guide data file that breaks the format; the message names the file, the
// line and the problem.
class AppGuideFileError : public Error {
public:
    using Error::Error;
};

// The guides of one category, kept as a UTF-8 text file for easy review:
//
//   @guide <id>
//   name: <text>
//   aliases: <list>
//   bundleIDs: <list>
//   sites: <list of site patterns>
//   titleMarks: <list>
//   buddyOnly: true | false
//   summary: <text>
//   <one blank line>
//   <body, up to the next line that starts with "@", or the end of the file>
//
// List items are separated by " | ", since names may hold commas; an empty
// value is an empty list. Trailing line breaks of a body are dropped. The
// reader is strict: anything else is an error rather than a guess.
namespace AppGuideFile {

QList<AppGuide> parse(const QByteArray& bytes, const QString& fileName);

} // namespace AppGuideFile

} // namespace velkin
