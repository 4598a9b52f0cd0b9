#pragma once

#include "Home/Notch/NotchDesktop.h"

#include <QPointer>

namespace velkin {

// Displays, a pointer and a focused field that the test sets; the test plays
// key presses, scrolls, screen changes, menus and other applications taking
// the keyboard, which reach a monitor only while it is held.
class FakeNotchDesktop final : public NotchDesktop {
public:
    QList<NotchDisplay> screens;
    QPointF mouse;
    bool fieldHasFocus = false;
    bool controlFocused = false;
    int deactivations = 0;

    QList<NotchDisplay> displays() const override { return screens; }
    QPointF mouseLocation() const override { return mouse; }
    void setDisplaysChangedHandler(std::function<void()> handler) override { m_displaysChanged = std::move(handler); }
    void setMenuTrackingHandler(std::function<void(bool)> handler) override { m_menuTracking = std::move(handler); }
    Monitor monitorKeys(KeyHandler handler) override { return watch(m_keys, std::move(handler)); }
    Monitor monitorScrolls(ScrollHandler handler) override { return watch(m_scrolls, std::move(handler)); }
    Monitor monitorDeactivation(std::function<void()> handler) override
    {
        return watch(m_deactivation, std::move(handler));
    }
    bool textFieldHasFocus() const override { return fieldHasFocus; }
    bool controlHasFocus() const override { return controlFocused; }
    void deactivate() override { ++deactivations; }

    // Replaces the displays and tells whoever listens.
    void change(QList<NotchDisplay> displays)
    {
        screens = std::move(displays);
        if (m_displaysChanged)
            m_displaysChanged();
    }
    void menu(bool open)
    {
        if (m_menuTracking)
            m_menuTracking(open);
    }
    // Whether a monitor consumed it; false with no monitor.
    bool press(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        return m_keys.watcher && m_keys.handler(key, modifiers, text);
    }
    bool scroll(const NotchScroll& scroll) { return m_scrolls.watcher && m_scrolls.handler(scroll); }
    void otherApplicationActivated()
    {
        if (m_deactivation.watcher)
            m_deactivation.handler();
    }
    bool monitorsKeys() const { return !m_keys.watcher.isNull(); }

private:
    template<typename Handler>
    struct Watch {
        Handler handler;
        QPointer<QObject> watcher;
    };

    template<typename Handler>
    static Monitor watch(Watch<Handler>& slot, Handler handler)
    {
        auto monitor = std::make_unique<QObject>();
        slot = { std::move(handler), monitor.get() };
        return monitor;
    }

    std::function<void()> m_displaysChanged;
    std::function<void(bool)> m_menuTracking;
    Watch<KeyHandler> m_keys;
    Watch<ScrollHandler> m_scrolls;
    Watch<std::function<void()>> m_deactivation;
};

} // namespace velkin
