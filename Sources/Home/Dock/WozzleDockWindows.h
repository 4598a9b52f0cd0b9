#pragma once

#include "Home/Dock/WozzleDockPanels.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>

class QQmlEngine;

namespace velkin {

class Clock;
class CompositorWatch;
class DockPanelWindow;
class FrameClock;
class PointerMotionWatch;
class ScreenChangeWatcher;
class WozzleDockState;

// The agent dock's two windows on the desktop: the column of faces and the
// card beside it, both drawn from the dock's state, each timed by a frame
// clock of its own (a moving face in the column draws nothing of a card
// that is gone). The windows are made once the state is attached (the state lives
// in the controller that these windows serve); until then nothing shows.
// Says when the screens or their work areas changed, so that the owner
// refreshes the dock, and when the pointer moves, so that the dock need not
// look for it while it rests.
class WozzleDockWindows final : public QObject, public WozzleDockPanels {
    Q_OBJECT
public:
    // The engine and the clock outlive the windows.
    WozzleDockWindows(QQmlEngine& engine, const Clock& clock, QObject* parent = nullptr);
    ~WozzleDockWindows() override;

    // Makes the windows over `state`. Once. Throws ViewError. A state that
    // ends first takes the windows with it: their views read it.
    void attach(WozzleDockState& state);

    // The main screen's visible frame in global points; empty without a screen.
    static QRectF mainVisibleFrame();
    static QPointF pointer();
    // Calls `moved` once, at the pointer's next motion; false where the
    // desktop cannot tell.
    bool callOnPointerMotion(std::function<void()> moved);

    // Null until attached.
    DockPanelWindow* columnWindow() const { return m_column.get(); }
    DockPanelWindow* cardWindow() const { return m_card.get(); }

    void showColumn(const QRectF& frame) override;
    void hideColumn() override;
    bool isCardShown() const override;
    QRectF cardFrame() const override;
    void setCardFrame(const QRectF& frame) override;
    void showCard() override;
    void hideCard() override;
    double cardContentHeight() override;
    void releaseKeyboard() override;

    // The keyboard to the first face of the column while it shows (F6 from
    // home); whether it went there.
    bool takeKeyboard();

Q_SIGNALS:
    void screensChanged();
    // Escape on the faces gave up the keyboard: its owner hands it back to
    // where it came from.
    void keyboardLeft();

private:
    static void release(DockPanelWindow& window);

    QQmlEngine& m_engine;
    FrameClock* m_columnFrames;
    FrameClock* m_cardFrames;
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<DockPanelWindow> m_column;
    std::unique_ptr<DockPanelWindow> m_card;
    ScreenChangeWatcher* m_screens;
    std::unique_ptr<PointerMotionWatch> m_pointerMotion;
    // The card opened by keys takes the keyboard once it shows.
    bool m_cardAwaitsKeyboard = false;
};

} // namespace velkin
