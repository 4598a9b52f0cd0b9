#include "Input/SystemClipboard.h"

#include <QClipboard>
#include <QMimeData>

namespace velkin {

SystemClipboard::SystemClipboard(QClipboard& clipboard, QObject* parent)
    : QObject(parent)
    , m_clipboard(clipboard)
{
    // Qt reports this application's own writes at once and other
    // applications' when the desktop tells it of a new owner.
    connect(&m_clipboard, &QClipboard::dataChanged, this, [this] { ++m_changes; });
}

ClipboardContent SystemClipboard::content() const
{
    ClipboardContent content;
    const QMimeData* data = m_clipboard.mimeData();
    if (!data)
        return content;
    for (const QString& format : data->formats()) {
        QByteArray bytes = data->data(format);
        if (!bytes.isEmpty())
            content.append({ format, std::move(bytes) });
    }
    return content;
}

void SystemClipboard::set(const ClipboardContent& content)
{
    if (content.isEmpty()) {
        m_clipboard.clear();
        return;
    }
    auto* data = new QMimeData;
    for (const ClipboardEntry& entry : content)
        data->setData(entry.format, entry.data);
    m_clipboard.setMimeData(data);
}

} // namespace velkin
