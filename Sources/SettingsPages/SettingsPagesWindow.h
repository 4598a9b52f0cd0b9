#pragma once

#include <QQuickWindow>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace velkin {

class Clock;
class FrameClock;
class SettingsModel;

// The settings in a window of their own: an ordinary top-level window that
// the user moves, resizes and closes, holding the settings view at its size
// and timed by its own frame clock. Ctrl+W closes it, and so does Escape that
// nothing on the page takes; closing it tells the model its pages are
// hidden, which ends a recording, a test or a sample.
// The composition root keeps at most one, and lets it go once it has
// closed. Main thread only.
class SettingsPagesWindow final : public QQuickWindow {
    Q_OBJECT
public:
    // The smallest size at which the sidebar and every page stay readable:
    // the page's column then holds the four colour swatches side by side,
    // the hands-free row's four key caps beside its words, and the language
    // tiles' names whole.
    static constexpr QSize minimumSize { 840, 600 };
    // The size it opens at, fitted to the screen.
    static constexpr QSize preferredSize { 1100, 720 };

    // Not shown yet. The engine, the model and the clock outlive the
    // window. Throws ViewError.
    SettingsPagesWindow(QQmlEngine& engine, SettingsModel& model, const Clock& clock);
    ~SettingsPagesWindow() override;

    // The title by which the desktop and tools find it.
    static QString title();

    // Shows the window, or brings it forward when it shows already, and asks
    // for the keyboard.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    SettingsModel& m_model;
    FrameClock* m_clock;
    std::unique_ptr<QQuickItem> m_content;
    bool m_placed = false;
};

} // namespace velkin
