#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// Turns an agent's HTML page into a PDF.
class PagePrinting {
public:
    virtual ~PagePrinting() = default;

    // The PDF of the page at `page` (an absolute path), which may read only
    // inside `folder`. Throws HTMLPrinterError.
    virtual QCoro::Task<QByteArray> print(QString page, QString folder) = 0;
};

} // namespace velkin
