#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

namespace velkin {

// An agent's request to print an HTML page into a PDF, written by
// velkin-pdf into the agent folder's request directory and answered by the
// application.
struct PDFRequest {
    // Absolute path of the HTML page to print.
    QString input;
    // Absolute path of the PDF to write.
    QString output;

    bool operator==(const PDFRequest&) const = default;

    JSONValue toJson() const;
    // Throws JSONError when either member is missing or not a string.
    static PDFRequest fromJson(const JSONValue& json);
};

} // namespace velkin
