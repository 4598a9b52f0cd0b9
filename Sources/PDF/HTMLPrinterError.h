#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// Why a page gave no PDF; the message is written for the agent that asked.
class HTMLPrinterError : public Error {
public:
    enum class Reason {
        // The page did not load; the message is the web engine's.
        LoadFailed,
        // Loading and printing together took longer than the limit.
        TimedOut,
        // The print gave no document.
        PrintFailed,
        // The printer itself could not be loaded.
        Unavailable,
    };

    static HTMLPrinterError loadFailed(const QString& description);
    static HTMLPrinterError timedOut();
    static HTMLPrinterError printFailed();
    static HTMLPrinterError unavailable();

    Reason reason() const { return m_reason; }

private:
    HTMLPrinterError(Reason reason, const QString& message);

    Reason m_reason;
};

} // namespace velkin
