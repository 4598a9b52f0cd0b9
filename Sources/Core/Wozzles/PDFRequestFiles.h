#pragma once

#include "Core/Wozzles/PDFRequest.h"

#include <QString>
#include <QStringView>

#include <optional>

// Where PDF requests live in an agent folder, and the checks that both
// velkin-pdf and the application's request server apply. Reads only file
// system metadata; writes nothing.
namespace velkin::PDFRequestFiles {

// The request directory, relative to an agent folder.
inline constexpr QStringView directory = u".velkin/pdf";

// The agent folder that holds `path`: the nearest folder at or above it
// with a ".velkin" directory in it. Links are not resolved here.
std::optional<QString> wozzleRoot(const QString& path);

// A request's page and PDF with links resolved.
struct Resolved {
    QString input;
    QString output;

    bool operator==(const Resolved&) const = default;
};

// The request's page and PDF when both are acceptable for the agent folder
// `root`: absolute, free of control characters, inside it once links are
// resolved, in no hidden folder, an existing ".html"/".htm" page that is a
// regular file, and a ".pdf" in an existing folder that is not itself a
// link. Nothing otherwise.
std::optional<Resolved> validate(const PDFRequest& request, const QString& root);

} // namespace velkin::PDFRequestFiles
