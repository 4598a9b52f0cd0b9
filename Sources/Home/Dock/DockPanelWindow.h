#pragma once

#include <QQuickWindow>
#include <QRectF>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace velkin {

class CompositorShape;
class CompositorWatch;

// A floating window of the agent views (the dock's column and card, the ask
// to allow an app action): frameless, above other windows, on every
// workspace and out of task lists, with one view as its content. Frames
// arrive in global screen points and are placed in Qt's virtual desktop
// here. Only a window made `takesKeyboard` takes focus when clicked into;
// any takes the keyboard when the user's keys ask for it (`takeKeyboard`),
// and one that takes none otherwise stops taking it once it has lost it. Where no compositing manager runs, the window is cut to
// the `ShapeArea`s its view shows, so that its clear parts show what lies
// behind instead of black.
class DockPanelWindow final : public QQuickWindow {
    Q_OBJECT
public:
    // Not shown yet. The engine and the watch outlive the window. Throws
    // ViewError.
    DockPanelWindow(QQmlEngine& engine, const CompositorWatch& compositor, const QString& title, const QString& view,
        const QVariantMap& properties, bool takesKeyboard);
    ~DockPanelWindow() override;

    // The titles the windows carry, by which tools can find them.
    static QString dockTitle();
    static QString approvalTitle();

    QQuickItem& content() const { return *m_content; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    void orderFront();
    void orderOut();
    // Takes the keyboard and gives its view's `takeKeyboard(chatID)` the
    // chat the keys are on (empty for the first).
    void takeKeyboard(const QString& chatID = {});
    // Whether the keyboard came by the user's keys (`takeKeyboard`) and has
    // not left the window since.
    bool holdsKeyboardByKeys() const { return m_keyboardByKeys; }

protected:
    void exposeEvent(QExposeEvent* event) override;

private:
    void giveKeyboard();
    void keyboardChanged();

    std::unique_ptr<QQuickItem> m_content;
    QRectF m_frame;
    CompositorShape* m_shape;
    // The window takes the keyboard only while the user's keys have it there.
    bool m_takesKeyboardOnlyByKeys;
    bool m_keyboardByKeys = false;
    // Asked for the keyboard before the window was on the screen.
    bool m_keyboardWhenExposed = false;
};

} // namespace velkin
