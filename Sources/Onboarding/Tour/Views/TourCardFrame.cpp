/*
 * Works out what the tour card shows at one moment and sends the user's actions back to the model.
 * refresh() has compute() build a complete State, compares it with the held one, publishes it and
 * then emits the finer signals. compute() handles what the steps share, blends the step left with
 * the current one while they cross-fade, and leaves what belongs to a single step to fillStep().
 * Continue, Back and the other actions go through send().
 */
#include "Onboarding/Tour/Views/TourCardFrame.h"

#include "Core/Input/ShortcutHints.h"
#include "Core/Tour/CircleDemoCurve.h"
#include "Core/Tour/DrawEntrance.h"
#include "Core/Tour/TourDots.h"
#include "Core/Tour/TourFades.h"
#include "Core/Tour/TourLayout.h"
#include "Core/Tour/TourStatus.h"
#include "Core/Tour/TourTiming.h"
#include "SharedUI/Colors.h"
#include "Core/Support/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkin {

namespace {

// A little past each motion's end, so that its last frame is drawn.
constexpr double settle = 0.05;
// The demonstration and the flashing hint redraw at this rate; the meter at
// the frame rate.
constexpr double slowFrames = 1.0 / 30;

// The later of two ends; an invalid end is none.
QDateTime later(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    return b.isValid() && b > a ? b : a;
}

} // namespace

TourCardFrame::TourCardFrame(QObject* parent) : FramePresenter(parent) { }

void TourCardFrame::setModel(TourModel* model)
{
    if (!follow(m_model, model))
        return;
    Q_EMIT modelChanged();
    refresh();
}

QVariantList TourCardFrame::faces(const QList<TourKeyFace>& keys)
{
    QVariantList list;
    for (const TourKeyFace& key : keys)
        list.append(QVariant::fromValue(key));
    return list;
}

QColor TourCardFrame::finaleGlow() const
{
    // Only the alpha is replaced, so the glow keeps the buddy's colour at 2.5 percent.
    QColor glow = m_state.buddyColor;
    glow.setAlphaF(0.025f);
    return glow;
}

QString TourCardFrame::micPickerName() { return QStringLiteral("Microphone"); }

QString TourCardFrame::micFailedLine() const { return TourStatuses::text(TourStatus::MicFailed); }

void TourCardFrame::continueTapped() const { send(TourAction::Kind::ContinueTapped); }
void TourCardFrame::back() const { send(TourAction::Kind::Back); }
void TourCardFrame::skip() const { send(TourAction::Kind::Skip); }
void TourCardFrame::toggleSound() const { send(TourAction::Kind::ToggleSound); }
void TourCardFrame::openMicMenu() const { send(TourAction::Kind::OpenMicMenu); }
void TourCardFrame::showMe() const { send(TourAction::Kind::ShowMe); }

// Actions without a model are dropped.
void TourCardFrame::send(TourAction::Kind kind) const
{
    if (m_model)
        m_model->handle(TourAction::of(kind));
}

void TourCardFrame::refresh()
{
    State next = compute();
    // The comparisons come before publish(), which is given `next` by move; the signals come after
    // it, so that their readers meet the new state.
    const bool keys = next.talkKeys != m_state.talkKeys || next.demoKeys != m_state.demoKeys;
    const bool step = next.step != m_state.step || next.moving != m_state.moving
        || next.frameInterval != m_state.frameInterval;
    publish(m_state, std::move(next));
    if (step)
        Q_EMIT stepChanged();
    if (keys)
        Q_EMIT keysChanged();
}

// Seconds from the start to the frame's time, or none when either is missing, which leaves each
// caller to pick its own fallback.
std::optional<double> TourCardFrame::since(const std::optional<QDateTime>& start) const
{
    if (!start || !now().isValid())
        return std::nullopt;
    return double(start->msecsTo(now())) / 1000;
}

TourCardFrame::State TourCardFrame::compute() const
{
    State state;
    // Set before the model is looked at, so a card without a model still has a size.
    state.cardSize = TourLayout::cardSize;
    if (!m_model)
        return state;
    const TourModel& model = *m_model;
    const TourProgress& progress = model.progress();
    const TourStep step = progress.step;
    // The step left, from the dots' slide: the card shows the new one from
    // `stepShownAt`.
    const std::optional<TourStep> before = TourSteps::fromIndex(model.dotFrom());
    const bool changes = before && *before != step && model.stepShownAt();
    // What asks for frames follows the model alone, never the frame's time.
    state.moving = step == TourStep::MicTest || step == TourStep::Type
        || (step == TourStep::Circle && !model.reduceMotion());
    if (step == TourStep::Circle || step == TourStep::Type)
        state.frameInterval = slowFrames;
    // The end is the latest of the motions under way: each one below can push it later but not
    // bring it forward.
    if (model.dotSlideStartedAt())
        state.animationEnd = secondsAfter(*model.dotSlideStartedAt(), TourTiming::dotSlide + 0.02);
    if (step == TourStep::Draw && model.stepShownAt()) {
        state.animationEnd = later(state.animationEnd,
            secondsAfter(*model.stepShownAt(), TourTiming::drawChipDelay + TourTiming::drawChipFade + settle));
    }
    if (changes)
        state.animationEnd = later(state.animationEnd, secondsAfter(*model.stepShownAt(), TourTiming::crossFade + settle));
    for (const Modifier key : ModifierFlag::allModifiers) {
        if (const std::optional<QDateTime> changed = model.keyChangedAt(key))
            state.animationEnd = later(state.animationEnd, secondsAfter(*changed, TourTiming::keyLight + settle));
    }
    state.step = TourSteps::index(step);
    state.showsBack = progress.showsBack();
    state.showsSound = progress.showsSound();
    state.showsSkip = progress.showsSkip();
    state.showsContinue = progress.showsContinue();
    state.continueEnabled = progress.continueEnabled();
    state.isSpeechMuted = model.isSpeechMuted();
    // Without a slide the pill rests on where it went.
    const double slid = since(model.dotSlideStartedAt()).value_or(TourTiming::dotSlide);
    state.pill = TourDots::pill(model.dotFrom(), model.dotTo(), slid, model.reduceMotion());
    // The lists cover every step, so the step left still has its texts during the cross-fade.
    for (const TourStep each : TourSteps::all()) {
        state.titles.append(TourCopy::title(each));
        state.bodies.append(
            each == TourStep::Type ? ShortcutHints::typeStepBody(model.textModeBinding()) : TourCopy::body(each));
    }
    if (const std::optional<TourStatus> status = model.status())
        state.statusText = TourStatuses::text(*status);
    state.buddyColor = Colors::fromHexOrBlue(model.colorHex());

    // The card as the step left showed it, for the cross-fade.
    TourProgress left = progress;
    // `left` is a copy of the progress with only the step put back. When no step is being left it
    // equals the progress, so the blends below return the current values whatever the fade is.
    if (changes) {
        // Without a valid time the change counts as finished, and the step before is not drawn.
        state.stepFade = now().isValid() ? TourFades::stepChange(since(model.stepShownAt())) : 1;
        if (state.stepFade < 1) {
            state.stepBefore = TourSteps::index(*before);
            left.step = *before;
        }
    }
    const double e = state.stepFade;
    // At a fade of 0.25 a width going from 400 to 600 is 450, and a button on its way out has an
    // opacity of 0.75.
    const auto mix = [e](double from, double to) { return from + (to - from) * e; };
    const auto fades = [&](bool was, bool is) { return mix(was ? 1 : 0, is ? 1 : 0); };
    const QSizeF from = TourLayout::cardSizeFor(left.step);
    const QSizeF to = TourLayout::cardSizeFor(step);
    state.cardSize = { mix(from.width(), to.width()), mix(from.height(), to.height()) };
    state.backOpacity = fades(left.showsBack(), progress.showsBack());
    state.soundOpacity = fades(left.showsSound(), progress.showsSound());
    state.skipOpacity = fades(left.showsSkip(), progress.showsSkip());
    state.continueOpacity = fades(left.showsContinue(), progress.showsContinue());

    if (!now().isValid())
        return state;
    // The step left is filled first: Talk, Draw and Circle write the same talk keys, and the
    // current step must have the last word.
    if (state.stepBefore >= 0)
        fillStep(state, left.step, std::nullopt, true);
    fillStep(state, step, since(model.stepShownAt()), false);
    return state;
}

// Writes the fields belonging to one step and leaves the others alone, so two different steps can
// be filled into one State. It relies on a model and a valid time, both of which compute() has
// checked before calling. `shown` is the seconds since the step appeared, or none, and `leaving`
// matters to Circle alone.
void TourCardFrame::fillStep(State& state, TourStep step, std::optional<double> shown, bool leaving) const
{
    const TourModel& model = *m_model;
    const HeldKeys& held = model.heldKeys();
    const auto light = [&](Modifier key) {
        return TourFades::keyLight(held.contains(key), since(model.keyChangedAt(key)));
    };
    const auto talkKeys = [&] {
        // Cleared because a cross-fade between two of these steps fills the lists twice; the
        // lights match the keys by index.
        state.talkKeys.clear();
        state.talkLights.clear();
        for (const Modifier key : model.talkBinding().keys()) {
            state.talkKeys.append(TourKeyFace::of(key, held.contains(key)));
            state.talkLights.append(light(key));
        }
    };
    switch (step) {
    case TourStep::MicTest:
        // A microphone without a name goes under the picker's own name.
        state.micLabel = model.micName().isEmpty() ? micPickerName() : model.micName();
        state.micFailed = model.micFailed();
        state.level = model.levelEnvelope().value(now());
        state.barLights = model.levelBars().lights(now());
        break;
    case TourStep::Talk:
    case TourStep::Draw:
        talkKeys();
        if (step == TourStep::Talk)
            state.talkChip = model.talkChip();
        if (step == TourStep::Draw) {
            // Without a time of showing everything stands at once.
            const DrawEntranceFrame entrance = DrawEntrance::frame(
                shown.value_or(std::numeric_limits<double>::infinity()), model.reduceMotion());
            state.drawKeys = entrance.keys;
            state.drawChip = entrance.chip;
            state.drawWarmth = entrance.chipWarmth;
        }
        break;
    case TourStep::Circle: {
        talkKeys();
        // Left, the demonstration stands still as the whole loop drawn.
        const CircleDemoFrame demo = leaving ? CircleDemoCurve::frame(0, true)
                                             : CircleDemoCurve::frame(shown.value_or(0), model.reduceMotion());
        state.demoScene = int(demo.scene);
        state.demoCursor = demo.cursor;
        state.demoTrail = { demo.trailStart, demo.trailEnd };
        // Both keycaps are lit in this one scene of the demonstration and dark in the others; the
        // keys really held do not count here.
        const bool lit = demo.scene == CircleDemoScene::KeysLit;
        state.demoKeys = { TourKeyFace::of(Modifier::Control, lit), TourKeyFace::of(Modifier::Option, lit) };
        // Seconds since midnight UTC, with their fraction. The remainder of a day's 86,400,000
        // milliseconds keeps the number small: 86,401,500 gives 1.5. It falls back to 0 at
        // midnight.
        state.demoClock = double(now().toMSecsSinceEpoch() % (24 * 3600 * 1000)) / 1000;
        break;
    }
    case TourStep::Type: {
        // Lit while held, for a moment after a tap, and while the hint
        // flashes; each of them lights and darkens the keycap briefly.
        const Modifier key = model.textModeKey();
        const std::optional<double> sinceTap = since(model.controlDownAt());
        const double hint = TourFades::hintLight(shown.value_or(0));
        const double tap = sinceTap ? TourFades::keyPulse(*sinceTap, TourTiming::tapLit) : 0;
        // The strongest light wins and they do not add up: 0.2, 0.7 and 0 give 0.7.
        state.textKeyLight = std::max({ light(key), tap, hint });
        // The face takes a plain yes or no, unlike the light; a tap stops counting once `tapLit`
        // seconds have passed.
        const bool tappedRecently = sinceTap && *sinceTap < TourTiming::tapLit;
        state.textKey = TourKeyFace::of(key,
            held.contains(key) || tappedRecently || TourTiming::hintLit(shown.value_or(0)));
        break;
    }
    // These steps have no fields of their own to fill.
    case TourStep::Interview:
    case TourStep::Finale:
        break;
    }
}

} // namespace velkin
