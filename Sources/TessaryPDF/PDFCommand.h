#pragma once

#include "Core/Support/Clock.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace velkin {

// velkin-pdf: asks the running application to print an agent's HTML page
// into a PDF. It renders nothing itself: it leaves a request in the agent
// folder's request directory and waits for the answer file.
namespace PDFCommand {

// How long the application has to answer, and how often the tool looks.
inline constexpr std::chrono::seconds answerLimit { 60 };
inline constexpr std::chrono::milliseconds checkInterval { 200 };

struct Dependencies {
    // The folder the tool runs in: the agent's folder or one inside it.
    QString currentFolder;
    const Clock& clock;
    // Blocks for the given time; the tool has nothing else to do meanwhile.
    std::function<void(std::chrono::milliseconds)> pause;
};

struct Outcome {
    // 0 when the PDF was written, 1 for a failure, 2 for a wrong command line.
    int exitCode;
    // The line for standard output on success, for standard error otherwise.
    QString line;

    bool operator==(const Outcome&) const = default;
};

// Runs the tool with the arguments after the program's path.
Outcome run(const QStringList& arguments, const Dependencies& dependencies);

} // namespace PDFCommand

} // namespace velkin
