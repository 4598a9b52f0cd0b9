#pragma once

#include "PDF/PagePrinting.h"

#include <QString>

#include <chrono>

namespace velkin {

// Prints each page in a process of its own (`PagePrintChild`), which ends
// with the page: the web engine and everything it starts are gone once the
// PDF is in, and never mapped into the application. Main thread only.
class ProcessPagePrinter final : public PagePrinting {
public:
    struct Config {
        // The program that runs `PagePrintChild` for its option: the
        // application's own.
        QString program;
        // How long a page's process may take: the page's own limit, counted
        // in the process, and the web engine's start on a busy machine. A
        // process past it is ended, with what it started.
        std::chrono::milliseconds limit { std::chrono::seconds(45) };
    };

    explicit ProcessPagePrinter(Config config);

    // Throws HTMLPrinterError: the process's, or `unavailable` when it could
    // not start, `timedOut` past the limit, `printFailed` when it ended
    // without an answer.
    QCoro::Task<QByteArray> print(QString page, QString folder) override;

private:
    Config m_config;
};

} // namespace velkin
