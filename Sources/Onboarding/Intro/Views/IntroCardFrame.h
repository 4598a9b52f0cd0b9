#pragma once

#include "Core/Intro/IntroCopy.h"
#include "Onboarding/Intro/IntroModel.h"
#include "SharedUI/FramePresenter.h"

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the intro card draws at one moment, from the card's model and the
// frame's time: the step shown, the welcome step's button and failure line,
// the picks, and every timed motion (the step's cross-fade, the entrances,
// the blink, the birth and the launch). Notifies only on a real change. Its
// intents turn the card's clicks and hovers into the model's events.
class IntroCardFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::IntroModel* model READ model WRITE setModel NOTIFY modelChanged)
    // An IntroStep; the flight step shows the hi step.
    Q_PROPERTY(int step READ step NOTIFY frameChanged)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY frameChanged)
    Q_PROPERTY(double cardScale READ cardScale NOTIFY frameChanged)
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY frameChanged)
    // The step being left (an IntroStep, -1 for none) fades out while the
    // new one fades in.
    Q_PROPERTY(int outgoingStep READ outgoingStep NOTIFY frameChanged)
    Q_PROPERTY(double outgoingOpacity READ outgoingOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY frameChanged)
    // Back fades in and out with the steps that offer it.
    Q_PROPERTY(double backOpacity READ backOpacity NOTIFY frameChanged)
    Q_PROPERTY(QString welcomeTitle READ welcomeTitle NOTIFY frameChanged)
    Q_PROPERTY(QString welcomeButtonTitle READ welcomeButtonTitle NOTIFY frameChanged)
    Q_PROPERTY(double welcomeButtonWidth READ welcomeButtonWidth NOTIFY frameChanged)
    Q_PROPERTY(bool welcomeButtonTakesClicks READ welcomeButtonTakesClicks NOTIFY frameChanged)
    Q_PROPERTY(bool showsGoogleMark READ showsGoogleMark NOTIFY frameChanged)
    Q_PROPERTY(QString failureLine READ failureLine NOTIFY frameChanged)
    Q_PROPERTY(bool showsFailure READ showsFailure NOTIFY frameChanged)
    // AttributionSource values, -1 for none.
    Q_PROPERTY(int pickedSource READ pickedSource NOTIFY frameChanged)
    Q_PROPERTY(int hoveredSource READ hoveredSource NOTIFY frameChanged)
    // The picked look of a chip and of a colour dot eases from the last pick
    // (`previousSource`, `previousColour`; -1 and empty for none) to the new
    // one: 0 at the pick, 1 once moved.
    Q_PROPERTY(double sourcePick READ sourcePick NOTIFY frameChanged)
    Q_PROPERTY(int previousSource READ previousSource NOTIFY frameChanged)
    Q_PROPERTY(double colourPick READ colourPick NOTIFY frameChanged)
    Q_PROPERTY(QString previousColour READ previousColour NOTIFY frameChanged)
    // A BuddyStyle, -1 for none.
    Q_PROPERTY(int pickedStyle READ pickedStyle NOTIFY frameChanged)
    Q_PROPERTY(double pickedEyeOpenness READ pickedEyeOpenness NOTIFY frameChanged)
    Q_PROPERTY(double pickedArtScale READ pickedArtScale NOTIFY frameChanged)
    // Empty before a colour is picked.
    Q_PROPERTY(QString pickedColour READ pickedColour NOTIFY frameChanged)
    Q_PROPERTY(QColor buddyColor READ buddyColor NOTIFY frameChanged)
    Q_PROPERTY(double dotsOpacity READ dotsOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dotsScale READ dotsScale NOTIFY frameChanged)
    Q_PROPERTY(double dotsOffset READ dotsOffset NOTIFY frameChanged)
    Q_PROPERTY(double birthContentOpacity READ birthContentOpacity NOTIFY frameChanged)
    Q_PROPERTY(double birthGlowX READ birthGlowX NOTIFY frameChanged)
    Q_PROPERTY(double birthGlowY READ birthGlowY NOTIFY frameChanged)
    Q_PROPERTY(double birthGlowStrength READ birthGlowStrength NOTIFY frameChanged)
    Q_PROPERTY(double triangleOpacity READ triangleOpacity NOTIFY frameChanged)
    Q_PROPERTY(double triangleWidth READ triangleWidth NOTIFY frameChanged)
    Q_PROPERTY(double triangleHeight READ triangleHeight NOTIFY frameChanged)
    Q_PROPERTY(double triangleRotation READ triangleRotation NOTIFY frameChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY frameChanged)
    Q_PROPERTY(double homeOpacity READ homeOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool homeTakesClicks READ homeTakesClicks NOTIFY frameChanged)
    Q_PROPERTY(double homeHoverScale READ homeHoverScale NOTIFY frameChanged)
    Q_PROPERTY(double launchWidth READ launchWidth NOTIFY frameChanged)
    Q_PROPERTY(double launchHeight READ launchHeight NOTIFY frameChanged)
    Q_PROPERTY(bool buddyHidden READ buddyHidden NOTIFY frameChanged)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
    Q_PROPERTY(QString welcomeSubtitle READ welcomeSubtitle CONSTANT)
    Q_PROPERTY(QString surveyTitle READ surveyTitle CONSTANT)
    Q_PROPERTY(QString surveySubtitle READ surveySubtitle CONSTANT)
    Q_PROPERTY(QString styleTitle READ styleTitle CONSTANT)
    Q_PROPERTY(QString styleSubtitle READ styleSubtitle CONSTANT)
    Q_PROPERTY(QString colourTitle READ colourTitle CONSTANT)
    Q_PROPERTY(QString colourSubtitle READ colourSubtitle CONSTANT)
    Q_PROPERTY(QString hiSubtitle READ hiSubtitle CONSTANT)
    Q_PROPERTY(QString continueTitle READ continueTitle CONSTANT)
    Q_PROPERTY(QString homeTitle READ homeTitle CONSTANT)
    // The survey's chip rows, each within the card's content inset: lists of
    // AttributionSource values.
    Q_PROPERTY(QVariantList chipRows READ chipRows CONSTANT)
    // The rows as the survey gives them, for the sheet of the card's pieces,
    // which has no card to fit them in.
    Q_PROPERTY(QVariantList givenChipRows READ givenChipRows CONSTANT)

public:
    explicit IntroCardFrame(QObject* parent = nullptr);

    IntroModel* model() const { return m_model; }
    void setModel(IntroModel* model);

    int step() const { return m_state.step; }
    double cardHeight() const { return m_state.cardHeight; }
    double cardScale() const { return m_state.cardScale; }
    double contentOpacity() const { return m_state.contentOpacity; }
    double sourcePick() const { return m_state.sourcePick; }
    int previousSource() const { return m_state.previousSource; }
    double colourPick() const { return m_state.colourPick; }
    const QString& previousColour() const { return m_state.previousColour; }
    int outgoingStep() const { return m_state.outgoingStep; }
    double outgoingOpacity() const { return m_state.outgoingOpacity; }
    bool showsBack() const { return m_state.showsBack; }
    double backOpacity() const { return m_state.backOpacity; }
    QString welcomeTitle() const { return m_state.welcomeTitle; }
    QString welcomeButtonTitle() const { return m_state.welcomeButtonTitle; }
    double welcomeButtonWidth() const { return m_state.welcomeButtonWidth; }
    bool welcomeButtonTakesClicks() const { return m_state.welcomeButtonTakesClicks; }
    bool showsGoogleMark() const { return m_state.showsGoogleMark; }
    QString failureLine() const { return m_state.failureLine; }
    bool showsFailure() const { return m_state.showsFailure; }
    int pickedSource() const { return m_state.pickedSource; }
    int hoveredSource() const { return m_state.hoveredSource; }
    int pickedStyle() const { return m_state.pickedStyle; }
    double pickedEyeOpenness() const { return m_state.pickedEyeOpenness; }
    double pickedArtScale() const { return m_state.pickedArtScale; }
    QString pickedColour() const { return m_state.pickedColour; }
    QColor buddyColor() const { return m_state.buddyColor; }
    double dotsOpacity() const { return m_state.dots.opacity; }
    double dotsScale() const { return m_state.dots.scale; }
    double dotsOffset() const { return m_state.dots.offset; }
    double birthContentOpacity() const { return m_state.birthContentOpacity; }
    double birthGlowX() const { return m_state.birthGlow.x(); }
    double birthGlowY() const { return m_state.birthGlow.y(); }
    double birthGlowStrength() const { return m_state.birthGlowStrength; }
    double triangleOpacity() const { return m_state.triangleOpacity; }
    double triangleWidth() const { return m_state.triangleWidth; }
    double triangleHeight() const { return m_state.triangleWidth * 38 / 34; }
    double triangleRotation() const { return m_state.triangleRotation; }
    QString greeting() const { return m_state.greeting; }
    double homeOpacity() const { return m_state.homeOpacity; }
    bool homeTakesClicks() const { return m_state.homeTakesClicks; }
    double homeHoverScale() const { return m_state.homeHoverScale; }
    double launchWidth() const { return m_state.launch.width(); }
    double launchHeight() const { return m_state.launch.height(); }
    bool buddyHidden() const { return m_state.buddyHidden; }
    QVariantList chipRows() const;
    QVariantList givenChipRows() const;
    QString backTitle() const { return IntroCopy::back(); }
    QString welcomeSubtitle() const { return IntroCopy::welcomeSubtitle(); }
    QString surveyTitle() const { return IntroCopy::surveyTitle(); }
    QString surveySubtitle() const { return IntroCopy::surveySubtitle(); }
    QString styleTitle() const { return IntroCopy::styleTitle(); }
    QString styleSubtitle() const { return IntroCopy::styleSubtitle(); }
    QString colourTitle() const { return IntroCopy::colourTitle(); }
    QString colourSubtitle() const { return IntroCopy::colourSubtitle(); }
    QString hiSubtitle() const { return IntroCopy::hiSubtitle(); }
    QString continueTitle() const { return IntroCopy::continueTitle(); }
    QString homeTitle() const { return IntroCopy::homeTitle(); }

    Q_INVOKABLE QString sourceLabel(int source) const;
    Q_INVOKABLE QString styleLabel(int style) const;
    Q_INVOKABLE QStringList colours() const;
    // The colours' names, in the same order.
    Q_INVOKABLE QStringList colourNames() const;

    Q_INVOKABLE void signIn() const;
    Q_INVOKABLE void back() const;
    Q_INVOKABLE void pickSource(int source) const;
    Q_INVOKABLE void hoverSource(int source, bool inside) const;
    Q_INVOKABLE void pickStyle(int style) const;
    Q_INVOKABLE void continueFromStyle() const;
    Q_INVOKABLE void pickColour(const QString& hex) const;
    Q_INVOKABLE void giveHome() const;
    Q_INVOKABLE void hoverHome(bool inside) const;
    // Return or Enter: the step's main button, where it takes a click now.
    Q_INVOKABLE void confirm() const;

Q_SIGNALS:
    void modelChanged();

private:
    struct Pose {
        double opacity = 1;
        double scale = 1;
        double offset = 0;
        bool operator==(const Pose&) const = default;
    };

    struct State {
        int step = 0;
        double cardHeight = 326;
        double cardScale = 1;
        double contentOpacity = 1;
        int outgoingStep = -1;
        double outgoingOpacity = 0;
        bool showsBack = false;
        double backOpacity = 0;
        QString welcomeTitle;
        QString welcomeButtonTitle;
        double welcomeButtonWidth = 171;
        bool welcomeButtonTakesClicks = true;
        bool showsGoogleMark = true;
        QString failureLine;
        bool showsFailure = false;
        int pickedSource = -1;
        int hoveredSource = -1;
        double sourcePick = 1;
        int previousSource = -1;
        double colourPick = 1;
        QString previousColour;
        int pickedStyle = -1;
        double pickedEyeOpenness = 1;
        double pickedArtScale = 1;
        QString pickedColour;
        QColor buddyColor;
        Pose dots;
        double birthContentOpacity = 1;
        QPointF birthGlow;
        double birthGlowStrength = 0;
        double triangleOpacity = 0;
        double triangleWidth = 0;
        double triangleRotation = 0;
        QString greeting;
        double homeOpacity = 1;
        bool homeTakesClicks = false;
        double homeHoverScale = 1;
        QSizeF launch;
        bool buddyHidden = false;
        // When the last running motion ends.
        QDateTime animationEnd;

        bool operator==(const State&) const = default;
    };

    void refresh() override;
    State compute() const;
    // Seconds from `start` to the frame's time; nothing without a start.
    std::optional<double> since(const std::optional<QDateTime>& start) const;

    QPointer<IntroModel> m_model;
    State m_state;
};

} // namespace velkin
