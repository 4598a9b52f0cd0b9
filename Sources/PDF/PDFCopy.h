#pragma once

#include <QString>

// The sentences that the PDF request server leaves in an agent's ".error"
// files; the agent reads them through velkin-pdf.
namespace velkin::PDFCopy {

inline QString outsideFolder()
{
    return QStringLiteral("That page or PDF isn't inside this Velkin's folder, or the page doesn't exist.");
}

inline QString timedOut()
{
    return QStringLiteral("The page didn't load within 15 seconds.");
}

inline QString printFailed()
{
    return QStringLiteral("The page couldn't be printed to a PDF.");
}

inline QString printerUnavailable()
{
    return QStringLiteral("Velkin's PDF printer couldn't be started.");
}

// The PDF could not be put in place; `reason` is the system's description.
inline QString notWritten(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Couldn't save %1: %2.").arg(fileName, reason);
}

} // namespace velkin::PDFCopy
