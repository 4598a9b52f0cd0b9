/*
 * Turns the intro video model and the frame's time into the values the bubble draws. A new model
 * is announced first and then read through refresh(), which has compute() build a whole new State
 * and hands it to publish() beside the held one.
 */
#include "Onboarding/Tour/Views/IntroVideoBubbleFrame.h"

#include "Core/IntroVideo/IntroVideoTiming.h"

#include <cmath>

namespace velkin {

IntroVideoBubbleFrame::IntroVideoBubbleFrame(QObject* parent) : FramePresenter(parent) { }

void IntroVideoBubbleFrame::setModel(IntroVideoModel* model)
{
    if (!follow(m_model, model))
        return;
    Q_EMIT modelChanged();
    refresh();
}

void IntroVideoBubbleFrame::refresh()
{
    publish(m_state, compute());
}

IntroVideoBubbleFrame::State IntroVideoBubbleFrame::compute() const
{
    State state;
    // The epoch, a valid time long past, stands as the end while there is no caption.
    state.animationEnd = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    if (!m_model)
        return state;
    const IntroVideoModel& model = *m_model;
    if (const std::optional<double>& duration = model.duration()) {
        state.progress = IntroVideoTiming::progress(model.time(), *duration);
        state.countdown = IntroVideoTiming::countdown(*duration - model.time());
    }
    if (const std::optional<IntroCornerCaption>& caption = model.caption()) {
        state.showsCaption = true;
        state.caption = caption->text;
        state.animationEnd = caption->shownAt.addMSecs(std::llround(IntroVideoTiming::cornerCaptionDuration * 1000));
        // Without a valid time the caption still counts as showing, but its opacity stays at 0.
        if (now().isValid()) {
            const double elapsed = double(caption->shownAt.msecsTo(now())) / 1000;
            state.captionOpacity = IntroVideoTiming::cornerCaptionOpacity(elapsed, caption->reduceMotion);
        }
    }
    return state;
}

} // namespace velkin
