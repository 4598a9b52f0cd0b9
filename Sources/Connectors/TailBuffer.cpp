#include "Connectors/TailBuffer.h"

#include "Core/Support/Text.h"

namespace velkin {

void TailBuffer::append(QByteArrayView bytes)
{
    m_data.append(bytes);
    if (m_data.size() > m_limit)
        m_data.remove(0, m_data.size() - m_limit);
}

std::optional<QString> TailBuffer::lastLine() const
{
    const QString text = Text::fromUtf8(m_data);
    qsizetype end = text.size();
    while (end > 0) {
        qsizetype start = end;
        while (start > 0 && !Text::isNewline(text[start - 1]))
            --start;
        const QString line = Text::trimmedWhitespace(QStringView(text).sliced(start, end - start));
        if (!line.isEmpty())
            return line;
        end = start - 1;
    }
    return std::nullopt;
}

} // namespace velkin
