#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace velkin {

// The end of a command's error output: at most `limit` bytes, so a chatty
// command costs nothing, and its last line says what it last complained
// about.
class TailBuffer {
public:
    explicit TailBuffer(qsizetype limit) : m_limit(limit) { }

    void append(QByteArrayView bytes);

    // The last non-empty line, spaces and tabs trimmed; nothing when there is
    // none. A character cut by the limit reads as a replacement character.
    std::optional<QString> lastLine() const;

private:
    qsizetype m_limit;
    QByteArray m_data;
};

} // namespace velkin
