#pragma once

#include "Core/Support/Clock.h"
#include "Home/Notch/NotchPanel.h"

#include <QQuickWindow>
#include <QVariantAnimation>

#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;
class QScreen;

namespace velkin {

class FrameClock;
class NotchHoverView;
class NotchState;

// The notch panel of one display: a frameless window on top of the others,
// on every workspace and out of task lists, that takes the keyboard only
// while allowed to. Its content is the hover view with the notch's views
// inside, drawn from the state and timed by the window's frame clock. Frames
// arrive in global screen points and are placed in Qt's virtual desktop here.
class NotchWindow final : public QQuickWindow, public NotchPanel {
    Q_OBJECT
public:
    // Not shown yet; it owns `lists`, the home view's lists. The engine and
    // the clock outlive the window. Throws ViewError.
    NotchWindow(const NotchPanelSetup& setup, QScreen* screen, QQmlEngine& engine, NotchState& state,
        const Clock& clock, std::unique_ptr<QObject> lists);
    ~NotchWindow() override;

    // The title the notch windows carry, by which tools can find them.
    static QString title();

    quint32 displayID() const { return m_setup.displayID; }
    NotchHoverView& hoverView() const { return *m_hover; }

    void setHandlers(NotchPanelHandlers handlers) override;
    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame, bool animate) override;
    void setLevel(NotchPanelLevel level) override;
    NotchPanelLevel level() const override { return m_level; }
    void setAllowsKey(bool allows) override;
    bool allowsKey() const override { return m_allowsKey; }
    void orderFront() override;
    void orderOut() override;
    void makeKey() override;
    bool isKey() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateFlags();
    void connectHoverView();

    NotchPanelSetup m_setup;
    FrameClock* m_clock;
    // The home window's chat list and messages, for the views; a child.
    QObject* m_lists;
    std::unique_ptr<QQuickItem> m_content;
    NotchHoverView* m_hover = nullptr;
    NotchPanelHandlers m_handlers;
    QRectF m_frame;
    NotchPanelLevel m_level = NotchPanelLevel::Notch;
    bool m_allowsKey = false;
    // The process whose window had the keyboard before home took it: it gets
    // the keyboard back when home stops taking it.
    std::optional<qint32> m_keyboardOwner;
    QVariantAnimation m_resize;
};

} // namespace velkin
