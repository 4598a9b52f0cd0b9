/*
 * Pairs each way a print can fail with its message; the constructor is private, so new errors come
 * from these factories. Only a failed load brings its own text, while the others use fixed
 * sentences.
 */
#include "PDF/HTMLPrinterError.h"

#include "PDF/PDFCopy.h"

namespace velkin {

HTMLPrinterError::HTMLPrinterError(Reason reason, const QString& message)
    : Error(message)
    , m_reason(reason)
{
}

HTMLPrinterError HTMLPrinterError::loadFailed(const QString& description)
{
    return { Reason::LoadFailed, description };
}

HTMLPrinterError HTMLPrinterError::timedOut()
{
    return { Reason::TimedOut, PDFCopy::timedOut() };
}

HTMLPrinterError HTMLPrinterError::printFailed()
{
    return { Reason::PrintFailed, PDFCopy::printFailed() };
}

HTMLPrinterError HTMLPrinterError::unavailable()
{
    return { Reason::Unavailable, PDFCopy::printerUnavailable() };
}

} // namespace velkin
