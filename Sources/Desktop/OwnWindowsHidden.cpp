#include "Desktop/OwnWindowsHidden.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace velkin {

namespace {

// The hiding every holder shares, and the wait for the keyboard to come
// back to the window that had it. It lives as long as the application.
class Hiding final : public QObject {
    Q_OBJECT

public:
    explicit Hiding(QObject* parent) : QObject(parent)
    {
        m_return.setSingleShot(true);
        m_return.setInterval(OwnWindowsHidden::keyboardReturnLimit);
        connect(&m_return, &QTimer::timeout, this, &Hiding::end);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* window) {
            if (m_returning && window && window == m_focused)
                end();
        });
    }

    void hide()
    {
        if (m_holders++ > 0)
            return;
        // Hidden again before the keyboard came back: it is still owed to
        // the window that had it then.
        if (!m_returning)
            m_focused = QGuiApplication::focusWindow();
        m_returning = false;
        m_return.stop();
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible()) {
                m_windows.append(window);
                window->setVisible(false);
            }
        }
    }

    void show()
    {
        if (--m_holders > 0)
            return;
        for (const QPointer<QWindow>& window : std::as_const(m_windows)) {
            if (window)
                window->setVisible(true);
        }
        m_windows.clear();
        // A window that stopped taking the keyboard meanwhile is owed none.
        if (!m_focused || !m_focused->isVisible() || m_focused->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            m_focused.clear();
            Q_EMIT back();
            return;
        }
        // Qt may not have heard of the loss yet and still name the window
        // focused: only the keyboard's return heard after this, or the
        // limit, ends the wait.
        m_returning = true;
        m_return.start();
        m_focused->requestActivate();
    }

    bool hidesAny() const { return !m_windows.isEmpty(); }
    bool isAway() const { return m_holders > 0 || m_returning; }

Q_SIGNALS:
    void back();

private:
    void end()
    {
        if (!m_returning)
            return;
        m_returning = false;
        m_return.stop();
        m_focused.clear();
        Q_EMIT back();
    }

    int m_holders = 0;
    QList<QPointer<QWindow>> m_windows;
    QPointer<QWindow> m_focused;
    bool m_returning = false;
    QTimer m_return;
};

Hiding& hiding()
{
    static QPointer<Hiding> hiding;
    if (!hiding)
        hiding = new Hiding(qGuiApp);
    return *hiding;
}

} // namespace

OwnWindowsHidden::OwnWindowsHidden()
{
    hiding().hide();
}

OwnWindowsHidden::~OwnWindowsHidden()
{
    hiding().show();
}

bool OwnWindowsHidden::hidesAny() const
{
    return hiding().hidesAny();
}

bool OwnWindowsHidden::areAway()
{
    return hiding().isAway();
}

QMetaObject::Connection OwnWindowsHidden::whenBack(const QObject* context, std::function<void()> back)
{
    return QObject::connect(&hiding(), &Hiding::back, context, std::move(back));
}

} // namespace velkin

#include "OwnWindowsHidden.moc"
