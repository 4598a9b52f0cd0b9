#pragma once

#include "PDF/PagePrinting.h"

#include <QString>

#include <memory>

namespace velkin {

class Sleeper;

// The web engine's printer (`HTMLPrinter`), loaded from its module at the
// first page printed: the program does not link the engine, which only the
// process that prints a page (`PagePrintChild`) loads. The module stays
// loaded once loaded. Main thread only.
class HTMLPrinterModule final : public PagePrinting {
public:
    // `path`: the module's file; by default the one beside the program.
    explicit HTMLPrinterModule(Sleeper& sleeper, QString path = besideTheProgram());
    ~HTMLPrinterModule() override;

    // Throws HTMLPrinterError, also when the module cannot be loaded.
    QCoro::Task<QByteArray> print(QString page, QString folder) override;

    static QString besideTheProgram();

private:
    Sleeper& m_sleeper;
    QString m_path;
    std::unique_ptr<PagePrinting> m_printer;
};

} // namespace velkin
