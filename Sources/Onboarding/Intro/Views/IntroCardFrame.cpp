/*
 * Turns the intro model and the frame's time into one state for the card to draw, and passes the
 * card's clicks and hovers back to the model. compute() builds that state afresh on each refresh,
 * carrying nothing over from the state before, and publish() receives it beside the current one.
 * Timed values come from since(), which measures from moments the model keeps, so a motion depends
 * on when the model recorded its start. The intents change nothing here: they hand the request to
 * the model, some after checking the argument or the state.
 */
#include "Onboarding/Intro/Views/IntroCardFrame.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/Intro/BirthCurve.h"
#include "Core/Intro/BlinkCurve.h"
#include "Core/Intro/BuddyPalette.h"
#include "Core/Intro/IntroEntrance.h"
#include "Core/Intro/IntroLayout.h"
#include "Core/Intro/IntroTiming.h"
#include "Core/Intro/LaunchCurve.h"
#include "Core/Intro/SurveyChipRows.h"
#include "Core/Motion/Keyframes.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

using Kind = IntroEvent::Kind;

// The card before the window marks it shown.
constexpr double unshownScale = 0.985;
constexpr double hoveredHomeScale = 1.033;
constexpr double continueWidth = 106;
constexpr double signInWidth = 171;
constexpr IntroEntrance dotsEntrance { .delay = 0, .duration = 0.3, .fromScale = 0.9, .rise = 3 };
// Fades without growing or rising, which is why compute() reads only the opacity of its pose.
constexpr IntroEntrance homeEntrance {
    .delay = IntroTiming::homeButtonDelay, .duration = IntroTiming::homeButtonFade, .fromScale = 1, .rise = 0
};
// The launch's swell is over by then.
constexpr double launchMotion = 0.35;

// The flight shows the hi step's view.
int shownStep(IntroStep step) { return int(step == IntroStep::Flight ? IntroStep::Hi : step); }

// An invalid moment stands for a motion that has not started. Qt orders it before every valid one,
// so an invalid `b` leaves `a` in place, and two invalid moments give an invalid result.
QDateTime later(const QDateTime& a, const QDateTime& b) { return !a.isValid() || b > a ? b : a; }

// Rounds to whole milliseconds: 0.35 s adds 350 ms. Without a start the result is invalid, which
// later() passes over.
QDateTime after(const std::optional<QDateTime>& start, double seconds)
{
    return start ? start->addMSecs(std::llround(seconds * 1000)) : QDateTime();
}

QVariantList chipRowValues(const QList<QList<AttributionSource>>& rows)
{
    QVariantList values;
    for (const QList<AttributionSource>& row : rows) {
        QVariantList sources;
        for (const AttributionSource source : row)
            sources.append(int(source));
        // The QVariant wrapper keeps the row nested. Appending the bare list would join its items
        // to the outer one, turning [[0, 1], [2]] into [0, 1, 2].
        values.append(QVariant(sources));
    }
    return values;
}

} // namespace

IntroCardFrame::IntroCardFrame(QObject* parent) : FramePresenter(parent) { }

void IntroCardFrame::setModel(IntroModel* model)
{
    if (!follow(m_model, model))
        return;
    Q_EMIT modelChanged();
    // The state must follow the new model at once; with a null model it falls back to the defaults
    // of State.
    refresh();
}

void IntroCardFrame::refresh()
{
    publish(m_state, compute());
}

// Also gives nothing while the frame's time is invalid. Each caller picks its own fallback: 0
// holds a motion at its beginning, while a full duration or an end value treats it as over. 250 ms
// after the start gives 0.25.
std::optional<double> IntroCardFrame::since(const std::optional<QDateTime>& start) const
{
    if (!start || !now().isValid())
        return std::nullopt;
    return double(start->msecsTo(now())) / 1000;
}

IntroCardFrame::State IntroCardFrame::compute() const
{
    State state;
    if (!m_model)
        return state;
    const IntroModel& model = *m_model;
    const IntroProgress& progress = model.progress();
    const std::optional<double> inStep = since(model.stepStartedAt());

    state.step = shownStep(progress.step);
    state.cardHeight = progress.cardHeight();
    // The spring's value covers the gap between 0.985 and 1: a value of 0.5 gives 0.9925, and 1
    // gives full size.
    state.cardScale
        = unshownScale + (1 - unshownScale) * Easing::spring(since(model.appearedAt()).value_or(0), IntroTiming::cardPop);
    // Without a step start there is nothing to fade from, so the content counts as fully in.
    const double fadeIn
        = inStep ? Eases::apply(Ease::Smooth, std::clamp(*inStep / IntroTiming::crossFade, 0.0, 1.0)) : 1;
    state.contentOpacity = fadeIn;
    const std::optional<IntroStep> left = model.previousStep();
    // Compares the views shown, not the steps: going from hi to flight keeps the same view, so no
    // outgoing copy is drawn over it.
    if (left && fadeIn < 1 && shownStep(*left) != state.step) {
        state.outgoingStep = shownStep(*left);
        state.outgoingOpacity = 1 - fadeIn;
    }
    state.showsBack = progress.showsBack();
    const double backBefore = left && IntroProgress::showsBack(*left) ? 1 : 0;
    // Blends from the last step's visibility to this one's. When both steps offer Back it stays at
    // 1 through the fade; when only the last one did, a fade of 0.25 leaves 0.75.
    state.backOpacity = backBefore + ((state.showsBack ? 1 : 0) - backBefore) * fadeIn;

    state.welcomeTitle = progress.welcomeTitle();
    state.welcomeButtonTitle = progress.welcomeButtonTitle();
    // The narrow width is for someone who has signed in and is not returning; the other cases take
    // the wide one.
    state.welcomeButtonWidth = progress.hasSignedIn && !progress.isReturning ? continueWidth : signInWidth;
    state.welcomeButtonTakesClicks = !progress.isWelcomeBusy();
    state.showsGoogleMark = progress.showsGoogleMark();
    const std::optional<QString> failure = progress.welcomeMessage();
    // A space keeps the line's height when there is nothing to say.
    state.failureLine = failure.value_or(QStringLiteral(" "));
    state.showsFailure = failure.has_value();

    state.pickedSource = progress.source ? int(*progress.source) : -1;
    state.hoveredSource = model.hoveredSource() ? int(*model.hoveredSource()) : -1;
    state.pickedStyle = progress.style ? int(*progress.style) : -1;
    // With no blink recorded, the time is set to the blink's full duration, so the curve is read
    // at its end and not at its start.
    const double blinkTime = since(model.blinkStart()).value_or(BlinkCurve::duration);
    state.pickedEyeOpenness = BlinkCurve::eyeOpenness(blinkTime);
    state.pickedArtScale = BlinkCurve::scale(blinkTime);

    // The picked look moves from the last pick to the new one.
    const std::optional<double> sincePick = since(model.pickedAt());
    // The chips and the dots share one pick time but ease over their own durations. Without a pick
    // time both count as fully moved.
    state.sourcePick = sincePick ? Easing::easeOutCubic(Easing::progress(*sincePick, IntroTiming::chipFill)) : 1;
    state.previousSource = model.previousSource() ? int(*model.previousSource()) : -1;
    state.colourPick = sincePick ? Easing::easeOutCubic(Easing::progress(*sincePick, IntroTiming::dotPick)) : 1;
    state.previousColour = model.previousColour().value_or(QString());

    state.pickedColour = progress.colorHex.value_or(QString());
    // Before a pick, the welcome blue colours the companion and gives the glow its starting dot,
    // while `pickedColour` stays empty.
    const QString companionHex = progress.colorHex.value_or(BuddyPalette::welcomeBlue.toString());
    state.buddyColor = Colors::fromHexOrBlue(companionHex);
    const IntroEntrance::Pose dots = dotsEntrance.pose(inStep);
    state.dots = { dots.opacity, dots.scale, dots.offset };

    const BirthFrame birth = BirthCurve::frame(since(model.birthStart()).value_or(0), model.reduceMotion());
    const double fromX = IntroLayout::dotX(companionHex);
    state.birthContentOpacity = birth.contentOpacity;
    // Moves the glow on a straight line from the colour's dot to the companion's place: travel 0
    // gives (fromX, dotsY), 0.5 the midpoint and 1 gives (middleX, buddyY).
    state.birthGlow = { fromX + (IntroLayout::middleX - fromX) * birth.glowTravel,
        IntroLayout::dotsY - (IntroLayout::dotsY - IntroLayout::buddyY) * birth.glowTravel };
    state.birthGlowStrength = birth.glowStrength;
    state.triangleOpacity = birth.triangleOpacity;
    state.triangleWidth = birth.triangleWidth;
    state.triangleRotation = birth.rotationDegrees;

    state.greeting = model.greeting();
    state.homeOpacity = homeEntrance.pose(inStep).opacity;
    // Tests the real step, not the shown one: the flight still shows the hi view, but its button
    // must not take a click.
    state.homeTakesClicks = progress.step == IntroStep::Hi;
    state.homeHoverScale = model.isHomeButtonHovered() ? hoveredHomeScale : 1;
    state.launch = LaunchCurve::size(since(model.launchStart()).value_or(0), model.reduceMotion());
    state.buddyHidden = model.isCardBuddyHidden();

    // Collects the latest end among the motions. A motion added above needs its end added here
    // too, or `animationEnd` may fall before it finishes.
    QDateTime end = after(model.stepStartedAt(), homeEntrance.delay + homeEntrance.duration);
    // The spring's run is scaled by its settling factor, as the card's end is not taken to be
    // `cardPop` alone.
    end = later(end, after(model.appearedAt(), IntroTiming::cardPop * Easing::springSettles));
    end = later(end, after(model.blinkStart(), BlinkCurve::duration));
    end = later(end, after(model.pickedAt(), std::max(IntroTiming::chipFill, IntroTiming::dotPick)));
    // The birth start counts only during the birth step; in other steps it does not extend the
    // end.
    if (progress.step == IntroStep::Birth)
        end = later(end, after(model.birthStart(), IntroTiming::birthToHi));
    end = later(end, after(model.launchStart(), launchMotion));
    state.animationEnd = end;
    return state;
}

QVariantList IntroCardFrame::chipRows() const
{
    // The label as the chip sets it, in whole pixels.
    QFont labelFont(QString::fromUtf16(PinnedFont::family));
    labelFont.setPixelSize(int(IntroLayout::chipLabelSize));
    labelFont.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(labelFont);
    const auto chipWidth = [&](AttributionSource source) {
        // Rounds the label up, so a text 41.2 wide counts as 42 and is never measured narrower
        // than it is. The insets, icon and gap must match what the chip draws, or the rows are
        // fitted to the wrong width.
        return IntroLayout::chipLeadingInset + IntroLayout::chipIconSize + IntroLayout::chipIconGap
            + std::ceil(metrics.horizontalAdvance(AttributionSources::label(source))) + IntroLayout::chipTrailingInset;
    };
    return chipRowValues(SurveyChipRows::fit(AttributionSources::rows(), chipWidth,
        IntroLayout::cardWidth - 2 * IntroLayout::contentInset, IntroLayout::chipSpacing));
}

QVariantList IntroCardFrame::givenChipRows() const
{
    return chipRowValues(AttributionSources::rows());
}

// The number is cast as it is, so callers pass a value from the chip rows, not the -1 that means
// none.
QString IntroCardFrame::sourceLabel(int source) const { return AttributionSources::label(AttributionSource(source)); }

QString IntroCardFrame::styleLabel(int style) const { return BuddyStyles::label(BuddyStyle(style)); }

QStringList IntroCardFrame::colours() const { return BuddyPalette::colours(); }

QStringList IntroCardFrame::colourNames() const { return BuddyPalette::colourNames(); }

void IntroCardFrame::signIn() const
{
    // The button stays pressable while a sign-in is under way, so that it
    // keeps the keyboard; a press then starts no second one.
    if (m_model && m_state.welcomeButtonTakesClicks)
        m_model->handle(IntroEvent::of(Kind::SignIn));
}

void IntroCardFrame::back() const
{
    if (m_model)
        m_model->handle(IntroEvent::of(Kind::Back));
}

// Takes 0 up to one less than the count; other numbers, such as the -1 for none, are dropped
// before the cast.
void IntroCardFrame::pickSource(int source) const
{
    if (m_model && source >= 0 && source < int(AttributionSources::count))
        m_model->handle(IntroEvent::pickSource(AttributionSource(source)));
}

void IntroCardFrame::hoverSource(int source, bool inside) const
{
    if (!m_model || source < 0 || source >= int(AttributionSources::count))
        return;
    const AttributionSource chip = AttributionSource(source);
    // Leaving a chip after the pointer entered the next keeps the next one.
    if (inside)
        m_model->setHoveredSource(chip);
    else if (m_model->hoveredSource() == chip)
        m_model->setHoveredSource(std::nullopt);
}

// Accepts the styles by name, so a new BuddyStyle has to be added to this test before it can be
// picked.
void IntroCardFrame::pickStyle(int style) const
{
    if (m_model && (style == int(BuddyStyle::DreamyCloud) || style == int(BuddyStyle::PuffPals)))
        m_model->handle(IntroEvent::pickStyle(BuddyStyle(style)));
}

void IntroCardFrame::continueFromStyle() const
{
    if (m_model)
        m_model->handle(IntroEvent::of(Kind::ContinueFromStyle));
}

// The text must equal a palette entry exactly, letter case included; otherwise the pick is
// ignored.
void IntroCardFrame::pickColour(const QString& hex) const
{
    if (m_model && BuddyPalette::colours().contains(hex))
        m_model->handle(IntroEvent::pickColour(hex));
}

void IntroCardFrame::giveHome() const
{
    if (m_model)
        m_model->handle(IntroEvent::of(Kind::GiveHome));
}

void IntroCardFrame::hoverHome(bool inside) const
{
    if (m_model)
        m_model->setHomeButtonHovered(inside);
}

// Goes by the model's real step, so Return does nothing during the flight although the hi view is
// showing. The style step needs a pick first, and signIn() makes its own check.
void IntroCardFrame::confirm() const
{
    if (!m_model)
        return;
    switch (m_model->progress().step) {
    case IntroStep::Welcome:
        signIn();
        break;
    case IntroStep::Style:
        if (m_state.pickedStyle >= 0)
            continueFromStyle();
        break;
    case IntroStep::Hi:
        giveHome();
        break;
    default:
        break;
    }
}

} // namespace velkin
