#pragma once

#include "Onboarding/Tour/TourPresenting.h"

#include <QPoint>

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;
class QScreen;

namespace velkin {

class Clock;
class CompositorWatch;
class FrameClock;
class IntroVideoWindowController;
class SoundtrackPlaying;

// The welcome tour's windows: the "Show me" panel hanging from the top of a
// screen, and the tour card in its middle over the shared dimming scrim,
// both on one screen that follows the screens' arrangement. Main thread.
class TourWindowController final : public QObject, public TourPresenting {
    Q_OBJECT
public:
    struct Dependencies {
        QQmlEngine& views;
        const Clock& clock;
        std::function<void(double afterSeconds, double fadeSeconds)> showScrim;
        std::function<void(double seconds)> fadeOutScrim;
        // A menu of the devices at a point of the desktop, the selected one
        // marked.
        std::function<void(const QList<InputDevice>&, const std::optional<QString>& selectedUID, QPointF at,
            std::function<void(const QString&)> choose)>
            showMenu;
        // Read when a corner caption is shown.
        std::function<bool()> reducesMotion = [] { return false; };
        // The pointer on Qt's virtual desktop, which the video follows.
        std::function<QPoint()> pointer;
        // Told where on Qt's virtual desktop the user pressed the mouse on
        // the card; the press still reaches the card's controls.
        std::function<void(QPointF)> onCardClick;
        // The intro video's sound; absent, the video plays without it.
        SoundtrackPlaying* soundtrack = nullptr;
    };

    explicit TourWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~TourWindowController() override;

    QQuickWindow* showMeWindow() const { return m_showMe.get(); }
    QQuickWindow* cardWindow() const { return m_card.get(); }
    IntroVideoWindowController& video() { return *m_video; }

    void presentShowMe(ShowMePanelModel& model, std::optional<quint32> displayID) override;
    void removeShowMe() override;
    std::optional<ParkingSpot> presentCard(TourModel& model) override;
    void fadeOutCard(double seconds) override;
    void removeCard() override;
    void setCardSize(const QSizeF& size) override;
    void showScrim(double afterSeconds, double fadeSeconds) override;
    void fadeOutScrim(double seconds) override;
    void showMicMenu(const QList<InputDevice>& devices, const std::optional<QString>& selectedUID,
        std::function<void(const QString&)> choose) override;
    void presentVideo(const QUrl& url, std::optional<quint32> displayID,
        std::function<void(const IntroVideoEvent&)> events) override;
    void fadeInVideo(double seconds) override;
    void fadeOutVideo(double seconds) override;
    void removeVideo() override;
    void showCornerCaption(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void screensChanged();
    void placeCard();

    Dependencies m_dependencies;
    std::unique_ptr<FrameClock> m_frames;
    std::unique_ptr<IntroVideoWindowController> m_video;
    std::unique_ptr<QQuickWindow> m_showMe;
    // Whether the Show me panel's window must be cut to the panel.
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<QQuickWindow> m_card;
    QPointer<QScreen> m_screen;
    QSizeF m_cardSize;
};

} // namespace velkin
