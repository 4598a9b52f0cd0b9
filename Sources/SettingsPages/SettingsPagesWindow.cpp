#include "SettingsPages/SettingsPagesWindow.h"

#include "Core/Settings/SettingsWords.h"
#include "SettingsPages/SettingsModel.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"
#include "SharedUI/WindowScaleFollower.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>

namespace velkin {

SettingsPagesWindow::SettingsPagesWindow(QQmlEngine& engine, SettingsModel& model, const Clock& clock)
    : m_model(model)
    , m_clock(new FrameClock(clock, this))
{
    setTitle(title());
    setFlags(Qt::Window);
    setMinimumSize(minimumSize);
    resize(preferredSize);
    new WindowScaleFollower(*this);
    m_content = Views::make(engine, QStringLiteral("SettingsPages"), QStringLiteral("SettingsView"),
        {
            { QStringLiteral("settings"), QVariant::fromValue(&model) },
            { QStringLiteral("clock"), QVariant::fromValue(m_clock) },
        });
    m_content->setParentItem(contentItem());
    m_content->setSize(size());
    connect(this, &QWindow::widthChanged, m_content.get(), &QQuickItem::setWidth);
    connect(this, &QWindow::heightChanged, m_content.get(), &QQuickItem::setHeight);
}

SettingsPagesWindow::~SettingsPagesWindow()
{
    // The view goes before the window whose scene holds it.
    m_content.reset();
}

QString SettingsPagesWindow::title()
{
    return SettingsWords::text(u"window.title").value_or(QString());
}

void SettingsPagesWindow::present()
{
    if (!m_placed) {
        // Opened in the middle of the screen, never larger than it.
        const QScreen* shown = screen();
        const QRect available = shown ? shown->availableGeometry() : QRect(QPoint(), preferredSize);
        const QSize fitted = preferredSize.boundedTo(available.size()).expandedTo(minimumSize);
        resize(fitted);
        setPosition(available.center() - QPoint(fitted.width() / 2, fitted.height() / 2));
        m_placed = true;
    }
    if (windowState() & Qt::WindowMinimized)
        setWindowStates(windowStates() & ~Qt::WindowMinimized);
    show();
    raise();
    requestActivate();
}

void SettingsPagesWindow::keyPressEvent(QKeyEvent* event)
{
    QQuickWindow::keyPressEvent(event);
    if (event->isAccepted())
        return;
    // Escape that nothing over the page took, a card or a recording, leaves
    // the settings as Back does.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !m_model.claimsEscape();
    if (escape || event->matches(QKeySequence::Close)
        || (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
        event->accept();
        close();
    }
}

bool SettingsPagesWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close)
        m_model.hidden();
    // The window given the keyboard with no control to hold it (as it opens:
    // it keeps none while hidden) hands it to the shown page's row, where a
    // keyboard user and a screen reader start; a control that had it keeps it.
    if (event->type() == QEvent::FocusIn) {
        const bool handled = QQuickWindow::event(event);
        if (!activeFocusItem() || activeFocusItem() == contentItem())
            QMetaObject::invokeMethod(m_content.get(), "takeKeyboard");
        return handled;
    }
    // A hidden window keeps no control with the keyboard: a screen reader
    // would read it as focused, and the window would open on it again.
    if (event->type() == QEvent::Hide) {
        // Each scope around the control gets the keyboard in turn.
        for (QQuickItem* focused = activeFocusItem(); focused && focused != contentItem();) {
            focused->setFocus(false);
            QQuickItem* next = activeFocusItem();
            if (next == focused)
                break;
            focused = next;
        }
    }
    return QQuickWindow::event(event);
}

} // namespace velkin
