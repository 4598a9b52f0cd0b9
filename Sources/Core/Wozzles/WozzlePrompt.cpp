#include "Core/Wozzles/WozzlePrompt.h"

namespace velkin::WozzlePrompt {

QString text(const QString& text, bool hasScreenshots, const QStringList& attachedFiles)
{
    QStringList parts { text };
    if (hasScreenshots)
        parts.append(QStringLiteral("(Screenshots of my screen are attached.)"));
    if (!attachedFiles.isEmpty())
        parts.append(QStringLiteral("(I put these files in your folder: ") + attachedFiles.join(u", ") + u')');
    return parts.join(u"\n\n");
}

} // namespace velkin::WozzlePrompt
