#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velkin {

// One format of what the clipboard holds: a MIME type and its data.
struct ClipboardEntry {
    QString format;
    QByteArray data;

    bool operator==(const ClipboardEntry&) const = default;
};

// What the clipboard holds, format by format in the clipboard's order;
// empty for a cleared clipboard.
using ClipboardContent = QList<ClipboardEntry>;

} // namespace velkin
