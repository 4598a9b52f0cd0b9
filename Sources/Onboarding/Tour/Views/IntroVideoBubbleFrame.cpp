#include "Onboarding/Tour/Views/IntroVideoBubbleFrame.h"

#include "Core/IntroVideo/IntroVideoTiming.h"

#include <cmath>

namespace velkin {

IntroVideoBubbleFrame::IntroVideoBubbleFrame(QObject* parent) : QObject(parent) { }

void IntroVideoBubbleFrame::setModel(IntroVideoModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &IntroVideoModel::changed, this, &IntroVideoBubbleFrame::refresh);
    Q_EMIT modelChanged();
    refresh();
}

void IntroVideoBubbleFrame::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

void IntroVideoBubbleFrame::refresh()
{
    const State next = compute();
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT frameChanged();
}

IntroVideoBubbleFrame::State IntroVideoBubbleFrame::compute() const
{
    State state;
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
        if (m_now.isValid()) {
            const double elapsed = double(caption->shownAt.msecsTo(m_now)) / 1000;
            state.captionOpacity = IntroVideoTiming::cornerCaptionOpacity(elapsed, caption->reduceMotion);
        }
    }
    return state;
}

} // namespace velkin
