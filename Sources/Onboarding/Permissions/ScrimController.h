#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantAnimation>

#include <memory>
#include <optional>
#include <vector>

namespace velkin {

class CompositorWatch;
class ScreenChangeWatcher;
class ScrimWindow;

// The one dimming scrim of the first run, shared by the intro card, the
// permission panel and the tour: one translucent black pane per screen
// (less the top panel's strip), either in front of everything but our own
// on-top windows, or directly below one chosen window, which stays bright.
// The last call decides the state; every call is valid in every state.
// Without a compositing manager a translucent pane would be opaque black, so
// the panes show only while one runs; the state is kept all the same.
// Main thread only.
class ScrimController final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Where VelkinScrim lies.
        QString helpersFolder;
        // Carries the hand-off signal.
        QDBusConnection bus;
    };

    explicit ScrimController(Dependencies dependencies, QObject* parent = nullptr);
    ~ScrimController() override;

    // Whether the scrim is meant to be visible now.
    bool isUp() const { return m_isUp; }
    // The window the scrim lies below; none while it dims in front.
    std::optional<quint32> spotlitWindow() const { return m_spotlitWindow; }
    // The panes, one per screen, in the order of Qt's screen list.
    std::vector<const ScrimWindow*> panes() const;

    // Dims in front. Panes that were not showing start clear and fade in
    // after `afterSeconds`; panes already up stay as they are.
    void show(double afterSeconds, double fadeSeconds);
    // Fades every pane out, keeping them for a later call; the scrim is down.
    void fadeOut(double seconds);
    // Takes every pane away at once.
    void remove();
    // The full dim in front, at once.
    void dim();
    // Dims everything below `window` (an X window id), changing over `fadeSeconds`.
    void spotlight(quint32 window, double fadeSeconds);
    // Tells a VelkinScrim that still holds the dim that the application has
    // taken the screens over.
    void announceTakeOver();
    // Starts VelkinScrim with the panes' frames (and the spotlit window), so
    // the dim outlives the application; whether it started. Only while up.
    bool launchHelper();

private:
    struct Pane {
        std::unique_ptr<ScrimWindow> window;
        // Where the running fade started.
        double from = 0;
    };

    void prepare();
    void makePanes();
    void setStrength(double strength);
    void fadeTo(double target, double seconds);
    void order();
    void showPanes();
    void rebuildIfNeeded();

    Dependencies m_dependencies;
    std::vector<Pane> m_panes;
    std::optional<quint32> m_spotlitWindow;
    bool m_isUp = false;
    // Bumped whenever the panes are dropped: a delayed fade-in of older panes does nothing.
    int m_generation = 0;
    double m_fadeTarget = 0;
    QVariantAnimation m_fade;
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<ScreenChangeWatcher> m_screens;
};

} // namespace velkin
