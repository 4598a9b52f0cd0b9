#pragma once

#include "Core/Support/Error.h"
#include "Home/NotchPanel.h"

#include <QQuickView>
#include <QVariantAnimation>

#include <memory>

class QQmlEngine;
class QScreen;

namespace velkin {

class NotchHoverView;
class NotchState;

// The notch panel of one display: a frameless window on top of the others,
// on every workspace and out of task lists, that takes the keyboard only
// while allowed to. Its content is the hover view with the notch's views
// inside, drawn from the model. Frames arrive in global screen points and
// are placed in Qt's virtual desktop here.
class NotchWindow final : public QQuickView, public NotchPanel {
    Q_OBJECT
public:
    // The panel's views could not be made: a fault of the build.
    class ViewError : public Error {
    public:
        using Error::Error;
    };

    // Not shown yet. Throws ViewError.
    NotchWindow(const NotchPanelSetup& setup, QScreen* screen, std::shared_ptr<QQmlEngine> engine,
        NotchState& model);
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
    // Declared before the view that it draws with, so that it goes after it.
    std::shared_ptr<QQmlEngine> m_engine;
    NotchHoverView* m_hover = nullptr;
    NotchPanelHandlers m_handlers;
    QRectF m_frame;
    NotchPanelLevel m_level = NotchPanelLevel::Notch;
    bool m_allowsKey = false;
    QVariantAnimation m_resize;
};

} // namespace velkin
