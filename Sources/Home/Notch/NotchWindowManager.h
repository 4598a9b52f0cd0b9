#pragma once

#include "Core/Contracts/ClickMonitoring.h"
#include "Core/Contracts/MorningHello.h"
#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeTourAnchors.h"
#include "Core/HomeLayout/PeekHover.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Suggestions/SwipeStepper.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"
#include "Home/Notch/NotchDesktop.h"
#include "Home/Notch/NotchPanel.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velkin {

class NotchState;

// Owns the notch panel of every screen and sizes, orders, levels and keys
// them as the notch model says: the model decides what shows on which
// display and reports it through its window callbacks; the panels draw it
// inside the frame they are given. Home opens by growing one display's
// panel to the home frame and giving it the keyboard, without activating
// the application; while it is open, typing, pasting, the arrow keys and
// horizontal swipes reach the model, and a click in another application or
// another application taking the keyboard closes it. While home is closed,
// resting the pointer on a notch opens the quick peek under it.
//
// The split over files follows the concerns: panels and the model's
// reactions here, home's opening and closing in NotchWindowManagerHome.cpp,
// input and hover in NotchWindowManagerInput.cpp. Main thread only.
class NotchWindowManager final : public QObject {
    Q_OBJECT
public:
    using DisplayID = quint32;

    struct Dependencies {
        NotchState& model;
        NotchDesktop& desktop;
        // The panel of one display; none when it cannot be made (its maker
        // says why).
        std::function<std::unique_ptr<NotchPanel>(const NotchPanelSetup&)> makePanel;
        const Clock& clock;
        // Paces the delayed shrinks and closes and the quick peek's hover.
        Sleeper& sleeper;
        // Clicks in other applications, watched while home is open. One
        // monitor has one reader, so the notch needs a monitor of its own;
        // none leaves such clicks alone.
        ClickMonitoring* outsideClicks = nullptr;
        // The user asked the desktop for less motion: home closes at once.
        std::function<bool()> reducesMotion;
        // Whether resting on a notch opens the quick peek (else home).
        std::function<bool()> isQuickPeekOn;
    };

    explicit NotchWindowManager(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchWindowManager() override;

    // Makes the panels and connects the model, the menus and the screens.
    // Once, after the dependencies are complete.
    void install();

    // ===== Text box, morning hello, notices

    // On the display given, else under the pointer, else the first; not
    // while home is open or the text box is up.
    void openTextBox(std::optional<DisplayID> displayID = std::nullopt);
    void closeTextBox();
    void toggleTextBox();
    // None hides the card; a card shows where the hello already is, else
    // under the pointer, else on the first display; not while home is open.
    void showMorningHello(const std::optional<MorningHello>& hello);
    // Whether the notice was shown.
    bool showNotice(const NotchNotice& notice);

    static NotchGeometry geometry(const NotchDisplay& display);
    // The screen under the pointer, else the primary screen.
    std::optional<DisplayID> displayIDUnderCursor() const;

    // ===== Home panel

    // On the display given, else under the pointer, else the first.
    void expand(std::optional<DisplayID> displayID);
    // Animated, unless the user asked for less motion.
    void collapse();
    void toggle(std::optional<DisplayID> displayID);

    bool isSuppressed() const { return m_isSuppressed; }
    // While suppressed home cannot open: a request calls onSuppressedOpen
    // instead. Suppressing closes an open home.
    void setSuppressed(bool suppressed);
    void setOnSuppressedOpen(std::function<void()> callback);
    // Told true after home opened and false after every collapse.
    void setOnExpansionChanged(std::function<void(bool)> callback);
    // F6 in open home hands the keyboard to the other pane (the agent dock);
    // the callback answers whether that took it.
    void setOnNextPane(std::function<bool()> callback);
    // Open home takes the keyboard back from a pane of ours it went to.
    void takeKeyboard();

    // A point measured from the open home panel's top-left on the screen,
    // with its display.
    std::optional<std::pair<QPointF, DisplayID>> screenPoint(const QPointF& inHome) const;
    std::optional<QRectF> expandedWindowFrame() const;
    // The display's home geometry at the user's home size.
    std::optional<HomeGeometry> homeGeometry(DisplayID displayID) const;
    // Where the home tour points, while home is open.
    std::optional<HomeTourAnchors> homeTourAnchors() const;

    // ===== Intro bar

    void showIntroBar(DisplayID displayID, const QString& colorHex);
    void hideIntroBar();
    std::optional<QPointF> introBarBuddyCentre(DisplayID displayID) const;
    std::optional<QRectF> introBarFrame(DisplayID displayID) const;

private:
    struct Panel {
        DisplayID displayID;
        NotchGeometry geometry;
        HomeGeometry homeGeometry;
        std::unique_ptr<NotchPanel> window;
    };

    // Panels.
    Panel* panelOf(std::optional<DisplayID> displayID);
    const Panel* panelOf(std::optional<DisplayID> displayID) const;
    Panel* openHomePanel();
    std::optional<DisplayID> chosenDisplay(std::optional<DisplayID> preferred) const;
    std::unique_ptr<Panel> makePanel(const NotchDisplay& display);
    void rebuildPanels();
    void setIdleFrame(Panel& panel);
    void setIdleFrames();
    // The pill, else the resting mark with or without the news badge.
    QRectF idleFrameOf(const Panel& panel) const;
    QRectF peekFrame(const Panel& panel) const;
    void connectHandlers(Panel& panel);
    void startOutsideClicks();
    void stopOutsideClicks();
    bool isHomeOpenOn(DisplayID displayID) const;

    // The model's reactions.
    void pillShownChanged(bool shown);
    QCoro::Task<void> shrinkAfterPill(CancelToken cancelled);
    void restingShapeChanged();
    void peekChanged(std::optional<DisplayID> displayID);
    void peekRowsChanged();
    void textBoxChanged(bool open);
    void helloChanged(bool shown);
    void noticeChanged(bool shown);
    void screensChanged();

    // A panel's handlers.
    void clicked(DisplayID displayID);
    void escapePressed();
    void dragEntered(DisplayID displayID);

    // Home.
    void collapse(bool animated);
    void expandForDrop(DisplayID displayID);
    void finishClosing();
    QCoro::Task<void> finishClosingLater(CancelToken cancelled);
    void cancelClosing();
    // Asks again until home is key, a few times; `reclaims` for the asking
    // of `m_reclaimsKeyboard`, which it ends.
    QCoro::Task<void> checkKey(DisplayID displayID, bool reclaims = false);
    // Home asks for the keyboard back from a window of ours.
    void reclaimKeyboard(Panel& panel);
    void systemUIChanged(bool open);
    void homeSizeChanged();
    NotchPanelLevel homeLevel() const;

    // Input while home is open.
    void installMonitors();
    void removeMonitors();
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    bool scrolled(const NotchScroll& scroll);
    QCoro::Task<void> watchOutsideClicks(quint64 generation);
    void closeForOtherApplication();

    // Hover and the quick peek.
    void hoverChanged(DisplayID displayID, bool inside);
    void resetPeekHover();
    void updatePeekTimer();
    QCoro::Task<void> runPeekTimer(CancelToken stop);
    void peekTick();

    Dependencies m_dependencies;
    NotchState& m_model;
    std::vector<std::unique_ptr<Panel>> m_panels;

    std::function<void()> m_onSuppressedOpen;
    std::function<void(bool)> m_onExpansionChanged;
    std::function<bool()> m_onNextPane;
    // Home handed the keyboard on to a pane of ours with F6: it does not ask
    // for it back until it is handed back.
    bool m_keyboardLent = false;
    bool m_isSuppressed = false;
    // Menus open plus system panels over home; never below 0.
    int m_systemUIDepth = 0;
    // Home asks for the keyboard back from a window of ours that went (the
    // settings, a pane): the window manager hands it around meanwhile
    // (Xfwm4 to the program behind as the settings unmap, before it gets to
    // home's request), which is no turning away of the user's. A loss of the
    // keyboard heard meanwhile is judged once home has asked its last.
    bool m_reclaimsKeyboard = false;
    bool m_lostWhileReclaiming = false;

    std::optional<CancelToken> m_pillClose;
    std::optional<CancelToken> m_closeTask;

    NotchDesktop::Monitor m_keyMonitor;
    NotchDesktop::Monitor m_scrollMonitor;
    NotchDesktop::Monitor m_deactivationMonitor;
    bool m_watchesOutsideClicks = false;
    // Tells a click loop that outlived its watch to end.
    quint64 m_clickGeneration = 0;
    SwipeStepper m_swipeStepper;

    PeekHover m_peekHover;
    // The display whose notch the pointer entered last; never cleared.
    std::optional<DisplayID> m_peekHoverDisplayID;
    std::optional<CancelToken> m_peekTimer;
};

} // namespace velkin
