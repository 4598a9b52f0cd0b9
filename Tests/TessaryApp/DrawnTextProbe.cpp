/*
 * Answers each local connection by walking the item trees of the visible Quick windows, writing a
 * line for each text that can be seen, and hanging up. answer() picks the windows, and collect()
 * goes down each tree with the clip and opacity gathered so far, so that whatever hides a parent
 * hides its children too. Nothing is kept between connections: each reply shows the windows as
 * they are at that moment.
 */
#include "DrawnTextProbe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace velkin {

namespace {

// The text an item draws, as plain text; empty for an item that draws none
// or takes typing (a field is read by its own name and value).
QString drawnText(const QQuickItem& item)
{
    if (item.inherits("QQuickText")) {
        const QString text = item.property("text").toString();
        // Markup is reduced to what is drawn, so "<b>Hi</b>" gives "Hi".
        return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    }
    if (item.inherits("QQuickTextEdit") && item.property("readOnly").toBool()) {
        const auto* document = item.property("textDocument").value<QQuickTextDocument*>();
        return document ? document->textDocument()->toPlainText() : QString();
    }
    return {};
}

// Whether the item's colour lets its text be seen.
bool inkShows(const QQuickItem& item)
{
    const QVariant colour = item.property("color");
    // An item without a `color` property gives an invalid variant and counts as visible.
    return !colour.isValid() || colour.value<QColor>().alpha() > 0;
}

// `clip` is in scene coordinates. It and `opacity` are passed by value, so what one item narrows
// reaches its children but not its siblings. Opacities multiply: 0.5 inside 0.5 gives 0.25.
void collect(const QString& window, QQuickItem& item, QRectF clip, qreal opacity, QStringList& lines)
{
    if (!item.isVisible())
        return;
    opacity *= item.opacity();
    if (opacity <= 0)
        return;
    const QRectF frame = item.mapRectToScene(item.boundingRect());
    // Only a clipping item narrows the area, since the children of other items may draw outside
    // their parent's frame.
    if (item.clip())
        clip &= frame;
    if (clip.isEmpty())
        return;
    // simplified() turns tabs and line breaks within the text into single spaces, which would
    // otherwise split the tab-separated line.
    if (const QString text = drawnText(item).simplified(); !text.isEmpty() && inkShows(item)) {
        const QRectF shown = clip & frame;
        if (!shown.isEmpty()) {
            const QRect onScreen(item.window()->mapToGlobal(shown.topLeft().toPoint()), shown.size().toSize());
            lines.append(QStringList { window, QString::number(onScreen.x()), QString::number(onScreen.y()),
                QString::number(onScreen.width()), QString::number(onScreen.height()), text }
                             .join(u'\t'));
        }
    }
    for (QQuickItem* child : item.childItems())
        collect(window, *child, clip, opacity, lines);
}

} // namespace

DrawnTextProbe::DrawnTextProbe(QObject* parent)
    : QObject(parent)
{
    // The option takes effect in listen(), so it is set first.
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(&m_server, &QLocalServer::newConnection, this, &DrawnTextProbe::answer);
    if (!m_server.listen(socketName(QCoreApplication::applicationPid())))
        qWarning("The drawn text probe cannot listen: %s", qPrintable(m_server.errorString()));
}

void DrawnTextProbe::answer()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QStringList lines;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (!quick || !quick->isVisible() || quick->opacity() <= 0 || quick->windowState() == Qt::WindowMinimized)
                continue;
            collect(quick->title(), *quick->contentItem(), QRectF(QPointF(), quick->size()), quick->opacity(), lines);
        }
        // Connected before the disconnect below, which may finish at once. If bytes are still
        // waiting, the socket closes after they are written.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write((lines.join(u'\n') + u'\n').toUtf8());
        socket->disconnectFromServer();
    }
}

} // namespace velkin
