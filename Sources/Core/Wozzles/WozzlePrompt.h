#pragma once

#include <QString>
#include <QStringList>

namespace velkin::WozzlePrompt {

// The prompt of one agent run: the user's text as written, then a note on
// attached screenshots and one naming the files put into the agent's folder,
// each part after an empty line.
QString text(const QString& text, bool hasScreenshots, const QStringList& attachedFiles);

} // namespace velkin::WozzlePrompt
