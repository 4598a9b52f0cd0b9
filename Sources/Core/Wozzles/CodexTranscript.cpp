#include "Core/Wozzles/CodexTranscript.h"

#include "Core/Wozzles/WozzleProgress.h"

namespace velkin {

CodexTranscript::CodexTranscript(QString folder, ToolLines toolLines)
    : m_folder(std::move(folder))
    , m_toolLines(std::move(toolLines))
{
    Q_ASSERT(m_toolLines.computer && m_toolLines.app);
}

bool CodexTranscript::consume(const CodexEvent& event)
{
    using Event = CodexEvent;
    return std::visit(
        [this, &event](const auto& payload) -> bool {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Event::ThreadStarted>) {
                m_threadID = payload.id;
                return false;
            } else if constexpr (std::is_same_v<Payload, Event::AgentMessage>) {
                const bool flushed = flush();
                m_lastMessage = payload.text;
                return flushed;
            } else if constexpr (std::is_same_v<Payload, Event::TurnStarted>) {
                m_sawTurnStart = true;
                return false;
            } else if constexpr (std::is_same_v<Payload, Event::TurnCompleted>) {
                m_ending = Completed {};
                return false;
            } else if constexpr (std::is_same_v<Payload, Event::TurnFailed>) {
                m_ending = Failed { payload.message };
                return flush();
            } else if constexpr (std::is_same_v<Payload, Event::ComputerCall>) {
                return appendToolLine(m_toolLines.computer(payload.tool, payload.arguments));
            } else if constexpr (std::is_same_v<Payload, Event::AppCall>) {
                return appendToolLine(m_toolLines.app(payload.tool, payload.arguments));
            } else if constexpr (std::is_same_v<Payload, Event::Other>) {
                return false;
            } else {
                // Commands, file changes, web searches and other tools; an
                // event without lines leaves the pending message alone.
                const QStringList added = WozzleProgress::lines(event, m_folder);
                if (added.isEmpty())
                    return false;
                flush();
                m_lines += added;
                return true;
            }
        },
        event.value);
}

bool CodexTranscript::flush()
{
    if (!m_lastMessage)
        return false;
    m_lines.append(WozzleProgress::messageLine(*m_lastMessage));
    m_lastMessage.reset();
    return true;
}

bool CodexTranscript::appendToolLine(const QString& line)
{
    const bool flushed = flush();
    // The same computer or app step twice in a row shows once.
    if (!m_lines.isEmpty() && m_lines.last() == line)
        return flushed;
    m_lines.append(line);
    return true;
}

bool CodexTranscript::operator==(const CodexTranscript& other) const
{
    return m_folder == other.m_folder && m_lines == other.m_lines && m_lastMessage == other.m_lastMessage
        && m_threadID == other.m_threadID && m_sawTurnStart == other.m_sawTurnStart && m_ending == other.m_ending;
}

} // namespace velkin
