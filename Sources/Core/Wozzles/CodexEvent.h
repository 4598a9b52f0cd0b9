#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <variant>

namespace velkin {

// A tool call's arguments as the agent program reports them, every value as text.
using CodexToolArguments = QMap<QString, QString>;

// One file the agent program changed.
struct CodexFileChange {
    // As the agent program wrote it.
    QString path;
    // "add", "delete", or any other text; "update" when none was given.
    QString kind;

    bool operator==(const CodexFileChange&) const = default;
};

// One event of the agent program's JSON output. Commands and the computer
// and app tool calls are reported when they start, everything else when it
// completes.
struct CodexEvent {
    struct ThreadStarted {
        QString id;
        bool operator==(const ThreadStarted&) const = default;
    };
    struct TurnStarted {
        bool operator==(const TurnStarted&) const = default;
    };
    struct TurnCompleted {
        bool operator==(const TurnCompleted&) const = default;
    };
    struct TurnFailed {
        // May be empty.
        QString message;
        bool operator==(const TurnFailed&) const = default;
    };
    struct AgentMessage {
        QString text;
        bool operator==(const AgentMessage&) const = default;
    };
    struct CommandStarted {
        QString command;
        bool operator==(const CommandStarted&) const = default;
    };
    struct FileChanged {
        // May be empty.
        QList<CodexFileChange> changes;
        bool operator==(const FileChanged&) const = default;
    };
    struct WebSearch {
        // May be empty.
        QString query;
        bool operator==(const WebSearch&) const = default;
    };
    // A finished call of a tool server other than the computer and the apps.
    struct ToolCall {
        QString name;
        bool operator==(const ToolCall&) const = default;
    };
    struct ComputerCall {
        QString tool;
        CodexToolArguments arguments;
        bool operator==(const ComputerCall&) const = default;
    };
    struct AppCall {
        QString tool;
        CodexToolArguments arguments;
        bool operator==(const AppCall&) const = default;
    };
    // Any other JSON object with a string "type".
    struct Other {
        bool operator==(const Other&) const = default;
    };

    std::variant<ThreadStarted, TurnStarted, TurnCompleted, TurnFailed, AgentMessage, CommandStarted, FileChanged, WebSearch,
        ToolCall, ComputerCall, AppCall, Other>
        value;

    bool operator==(const CodexEvent&) const = default;
};

} // namespace velkin
