#pragma once

#include "Input/ClipboardContent.h"

#include <QObject>

class QClipboard;

namespace velkin {

// The desktop's clipboard as the text inserter uses it: what it holds,
// format by format, and a count of its changes, by this application or any
// other, so that the inserter can tell whether someone copied meanwhile.
// Main thread.
class SystemClipboard final : public QObject {
    Q_OBJECT
public:
    explicit SystemClipboard(QClipboard& clipboard, QObject* parent = nullptr);

    qint64 changeCount() const { return m_changes; }

    // Every format that has data; formats without data are left out.
    ClipboardContent content() const;
    // Replaces what the clipboard holds with `content` in its order; an
    // empty content clears it.
    void set(const ClipboardContent& content);

private:
    QClipboard& m_clipboard;
    qint64 m_changes = 0;
};

} // namespace velkin
