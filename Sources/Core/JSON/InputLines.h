#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace velkin {

// Splits a byte stream, in whatever chunks it arrives, into lines at line
// feeds (a carriage return before one is dropped too). A line longer than the
// limit is skipped up to its line feed and reported once as nothing, so that
// it never has to be held whole.
class InputLines {
public:
    explicit InputLines(qsizetype limit);

    // The lines the bytes complete, in order; nothing for each overlong one.
    QList<std::optional<QByteArray>> feed(QByteArrayView bytes);
    // At the end of input: the last line when it had no line feed.
    QList<std::optional<QByteArray>> finish();

private:
    qsizetype m_limit;
    QByteArray m_pending;
    bool m_skipping = false;
};

} // namespace velkin
