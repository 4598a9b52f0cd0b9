#pragma once

#include "Agents/CodexRun.h"
#include "Core/Contracts/WozzleEngine.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkin {

// Starts the outside agent program for one run: in the agent's folder, in a
// process group of its own, with a command line and an environment built from
// the request alone, the prompt on standard input. Serves any number of runs
// at once. Main thread only.
class CodexEngine final : public WozzleEngine {
public:
    struct Dependencies {
        // The agent program's executable.
        QString program;
        // Its home folder (`CODEX_HOME`).
        QString home;
        // Folders put first on the program's search path.
        QStringList toolDirectories;
        // The computer socket; absent when the application offers no
        // computer use.
        std::optional<QString> computerSocket;
        // The sign-in token; absent while signed out.
        std::function<std::optional<QString>()> token;
        // The environment the program's few inherited names come from.
        std::function<QMap<QString, QString>()> baseEnvironment = systemEnvironment;
    };

    explicit CodexEngine(Dependencies dependencies, CodexRun::Config config = {});

    // Throws WozzleEngineError: signed out, or the program did not start.
    QCoro::Task<std::shared_ptr<WozzleRunning>> start(WozzleRunRequest request) override;

    static QMap<QString, QString> systemEnvironment();

private:
    Dependencies m_dependencies;
    CodexRun::Config m_config;
};

} // namespace velkin
