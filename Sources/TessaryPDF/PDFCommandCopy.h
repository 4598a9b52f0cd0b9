#pragma once

#include <QString>

// What velkin-pdf tells the agent that ran it.
namespace velkin::PDFCommandCopy {

inline QString wrote(const QString& path)
{
    return QStringLiteral("Wrote ") + path;
}

// Every failure is one line with the tool's name first.
inline QString failure(const QString& message)
{
    return QStringLiteral("velkin-pdf: ") + message;
}

inline QString usage()
{
    return QStringLiteral("usage: velkin-pdf <page.html> <out.pdf>");
}

inline QString outsideAgentFolder()
{
    return QStringLiteral("run this inside a Velkin's folder");
}

inline QString requestNotWritten(const QString& reason)
{
    return QStringLiteral("couldn't write the request: ") + reason;
}

inline QString printingFailed()
{
    return QStringLiteral("printing failed");
}

inline QString noAnswer()
{
    return QStringLiteral("Velkin didn't answer within 60 seconds. Is it running?");
}

} // namespace velkin::PDFCommandCopy
