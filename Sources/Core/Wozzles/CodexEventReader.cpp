#include "Core/Wozzles/CodexEventReader.h"

#include "Core/Wozzles/CodexEventParser.h"

namespace velkin {

CodexEventReader::CodexEventReader() : m_lines(CodexEventParser::maximumLineBytes) { }

QList<CodexEvent> CodexEventReader::feed(QByteArrayView chunk)
{
    return events(m_lines.feed(chunk));
}

QList<CodexEvent> CodexEventReader::finish()
{
    return events(m_lines.finish());
}

QList<CodexEvent> CodexEventReader::events(const QList<std::optional<QByteArray>>& lines)
{
    QList<CodexEvent> result;
    for (const auto& line : lines) {
        // An over-long line comes as nothing and is dropped.
        if (!line)
            continue;
        if (auto event = CodexEventParser::parse(*line))
            result.append(std::move(*event));
    }
    return result;
}

} // namespace velkin
