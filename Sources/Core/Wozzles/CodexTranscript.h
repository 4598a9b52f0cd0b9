#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// The fold of one run's events, in arrival order: the progress lines, the
// newest agent message not yet shown as a line (the final message once the
// turn completes), the thread to resume next time and how the turn ended.
class CodexTranscript {
public:
    // The one line of a computer or app tool call. The owner supplies them:
    // it knows the running apps and the app names the lines mention.
    struct ToolLines {
        std::function<QString(const QString& tool, const CodexToolArguments& arguments)> computer;
        std::function<QString(const QString& tool, const CodexToolArguments& arguments)> app;
    };

    struct Completed {
        bool operator==(const Completed&) const = default;
    };
    struct Failed {
        QString message;
        bool operator==(const Failed&) const = default;
    };
    using Ending = std::variant<Completed, Failed>;

    // `folder` is the agent's folder, for shortening file paths.
    CodexTranscript(QString folder, ToolLines toolLines);

    // Folds one event; true when `lines` changed.
    bool consume(const CodexEvent& event);

    const QString& folder() const { return m_folder; }
    const QStringList& lines() const { return m_lines; }
    const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    const std::optional<QString>& threadID() const { return m_threadID; }
    bool sawTurnStart() const { return m_sawTurnStart; }
    const std::optional<Ending>& ending() const { return m_ending; }

    // Compares what was folded; the tool lines are not part of the value.
    bool operator==(const CodexTranscript& other) const;

private:
    // Moves the pending message into the lines; true when there was one.
    bool flush();
    bool appendToolLine(const QString& line);

    QString m_folder;
    ToolLines m_toolLines;
    QStringList m_lines;
    std::optional<QString> m_lastMessage;
    std::optional<QString> m_threadID;
    bool m_sawTurnStart = false;
    std::optional<Ending> m_ending;
};

} // namespace velkin
