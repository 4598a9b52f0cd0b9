#pragma once

#include <QString>

namespace velkin {

// Answers the PDF requests that agents leave in their folders. Watches are
// counted per folder: each watch is balanced by one unwatch. Main thread.
class PDFRequestServing {
public:
    virtual ~PDFRequestServing() = default;

    virtual void watch(const QString& folder) = 0;
    virtual void unwatch(const QString& folder) = 0;
};

} // namespace velkin
