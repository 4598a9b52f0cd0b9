#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// What the engine needs to start one run of the agent program.
struct WozzleRunRequest {
    // The agent's folder, an absolute path; the program works in it.
    QString folder;
    // From the task's admission.
    QString model;
    // As the server admitted it.
    QString taskID;
    // The whole text the program receives for this run.
    QString prompt;
    // Absolute paths of image files given with the prompt.
    QStringList images;
    // The program's thread to continue; absent for a fresh thread.
    std::optional<QString> resumeThreadID;
    // The per-run token of the program's computer-use tools.
    std::optional<QString> computerToken;

    bool operator==(const WozzleRunRequest&) const = default;
};

} // namespace velkin
