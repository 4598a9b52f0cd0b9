/*
 * Turns the tour's model and the frame's time into the State that the card's view reads. A new
 * model, or a change of its interview, leads to refresh(), which computes the whole State afresh
 * and hands it to publish(). Typing, sending and clicking don't touch State: they go to the model.
 */
#include "Onboarding/Tour/Views/InterviewCardFrame.h"

#include "Core/Tour/InterviewCopy.h"
#include "Core/Tour/InterviewStatuses.h"
#include "Core/Tour/InterviewTiming.h"
#include "Core/Tour/TourCopy.h"

namespace velkin {

namespace {
// InterviewMascot draws the smile for anything but 0 and 1; State::mouth starts at the same value.
constexpr int restingMouth = 2;
} // namespace

InterviewCardFrame::InterviewCardFrame(QObject* parent) : FramePresenter(parent) { }

void InterviewCardFrame::setModel(TourModel* model)
{
    if (model == m_model)
        return;
    // The card's interview model lives and goes with the card's.
    if (m_model)
        disconnect(m_model->interview(), nullptr, this, nullptr);
    // The old interview is reached through m_model, so it has to be disconnected before this
    // replaces the model.
    follow(m_model, model);
    if (m_model)
        connect(m_model->interview(), &InterviewCardModel::changed, this, &InterviewCardFrame::refresh);
    Q_EMIT modelChanged();
    // A null model gives the default State, so the old model's words don't linger.
    refresh();
}

QString InterviewCardFrame::title() const { return TourCopy::title(TourStep::Interview); }
QString InterviewCardFrame::body() const { return TourCopy::body(TourStep::Interview); }
QString InterviewCardFrame::placeholder() const { return InterviewCopy::typePlaceholder(); }

void InterviewCardFrame::editDraft(const QString& text) const
{
    if (m_model)
        m_model->interview()->setDraft(text);
}

void InterviewCardFrame::submitDraft() const
{
    if (m_model)
        m_model->submitInterviewDraft();
}

void InterviewCardFrame::clickPill() const
{
    // The interview decides what a click means in each status.
    if (m_model)
        m_model->handle(TourAction::answer({ InterviewAction::PillClicked {} }));
}

void InterviewCardFrame::refresh()
{
    publish(m_state, compute());
}

InterviewCardFrame::State InterviewCardFrame::compute() const
{
    State state;
    if (!m_model)
        return state;
    const InterviewCardModel& card = *m_model->interview();
    // Follows the model alone, never the frame's time.
    state.animationEnd = card.animationEnd();
    // Without a valid frame time no age can be computed, so the rest keeps its defaults.
    if (!now().isValid())
        return state;
    const InterviewStatus& status = card.status();
    state.pillText = InterviewStatuses::label(status, m_model->talkBinding());
    state.pillIcon = int(InterviewStatuses::icon(status));
    const std::optional<double> sinceChange = card.statusChangedAt()
        ? std::optional(double(card.statusChangedAt()->msecsTo(now())) / 1000)
        : std::nullopt;
    state.pillFade = InterviewTiming::statusChange(sinceChange);
    // Once the fade is over, the previous status is left blank and no longer looked up.
    if (state.pillFade < 1) {
        state.pillTextBefore = InterviewStatuses::label(card.statusBefore(), m_model->talkBinding());
        state.pillIconBefore = int(InterviewStatuses::icon(card.statusBefore()));
    }
    state.pillClickReady = InterviewStatuses::respondsToClick(status);
    state.fieldActive = InterviewStatuses::acceptsAnswer(status);
    state.draft = card.draft();
    state.reduceMotion = m_model->reduceMotion();
    state.headOffset = InterviewTiming::peek(card.statusBefore(), status, sinceChange, state.reduceMotion);
    // Seconds since the card was shown, which time both the blink and the mouth.
    const double shown = card.shownAt() ? double(card.shownAt()->msecsTo(now())) / 1000 : 0;
    state.blink = InterviewTiming::blinkClosure(shown);
    state.mouth = card.isSpeaking() ? InterviewTiming::mouthShape(shown) : restingMouth;
    // Seconds into the UTC day, which keeps the number small; it falls back to 0 at midnight.
    // 90,061,500 ms gives 3661.5.
    state.clock = double(now().toMSecsSinceEpoch() % (24 * 3600 * 1000)) / 1000;
    return state;
}

} // namespace velkin
