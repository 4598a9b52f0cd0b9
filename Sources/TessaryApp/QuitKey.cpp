#include "TessaryApp/QuitKey.h"

#include "Core/Support/Log.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace velkin {

namespace {

bool isQuitKey(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_Q && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

QuitKey::QuitKey(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool QuitKey::eventFilter(QObject* watched, QEvent* event)
{
    // Each key reaches its window first, then the item or widget that has
    // the keyboard: the window's delivery alone is counted.
    if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched))
        return false;
    const auto* press = static_cast<const QKeyEvent*>(event);
    if (press->isAutoRepeat() || !isQuitKey(press->key(), press->modifiers()))
        return false;
    if (m_dependencies.isRecording && m_dependencies.isRecording())
        return false;
    qCInfo(Log::session()).noquote() << QStringLiteral("Quit by Ctrl+Q");
    if (m_dependencies.quit)
        m_dependencies.quit();
    return true;
}

} // namespace velkin
