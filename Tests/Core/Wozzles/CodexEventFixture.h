#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <optional>

namespace velkin::fixture {

// The lines of a recorded agent program run, touched up to hold every kind
// of event, unknown kinds and broken lines.
inline QByteArray codexEventOutput()
{
    QFile file(QStringLiteral(VELKIN_CODEX_EVENTS_FIXTURE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QList<QByteArray> codexEventLines()
{
    QList<QByteArray> lines = codexEventOutput().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What each line of the fixture reads as, in order; nothing for a line that
// is dropped.
inline QList<std::optional<CodexEvent>> codexEventsByLine()
{
    using E = CodexEvent;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        E { E::ThreadStarted { s("th_1") } },
        E { E::Other {} },
        E { E::TurnStarted {} },
        E { E::CommandStarted { s("/bin/zsh -lc 'ls -la'") } },
        E { E::Other {} },
        E { E::Other {} },
        E { E::FileChanged { { { s("/agents/scout/site/index.html"), s("add") }, { s("notes.md"), s("update") } } } },
        E { E::FileChanged {} },
        E { E::WebSearch { s("spacex competitors") } },
        E { E::WebSearch { QString() } },
        E { E::ToolCall { s("create_routine") } },
        E { E::ToolCall { s("a tool") } },
        E { E::Other {} },
        E { E::ComputerCall { s("click"), { { s("app"), s("Safari") }, { s("element"), s("12") }, { s("double"), s("1") } } } },
        E { E::AppCall {
            s("run_app_action"), { { s("action"), s("GMAIL_SEND_EMAIL") }, { s("flag"), s("0") }, { s("n"), s("2.5") } } } },
        E { E::AppCall { s("find_app_actions"), {} } },
        E { E::Other {} },
        E { E::AgentMessage { s("Made the page.\n[FILE: index.html]") } },
        E { E::Other {} },
        E { E::Other {} },
        E { E::Other {} },
        E { E::Other {} },
        E { E::Other {} },
        E { E::TurnFailed { s("Quota exceeded") } },
        E { E::TurnFailed { QString() } },
        E { E::TurnCompleted {} },
        E { E::Other {} },
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
    };
}

inline QList<CodexEvent> codexEvents()
{
    QList<CodexEvent> events;
    for (const auto& event : codexEventsByLine()) {
        if (event)
            events.append(*event);
    }
    return events;
}

} // namespace velkin::fixture
