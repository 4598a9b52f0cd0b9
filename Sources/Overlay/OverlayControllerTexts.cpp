/*
 * Puts up the texts beside the companion and takes them down when their time is over. Apart from
 * the plain bubble, a text is shown by its start time: clearing removes the start and leaves the
 * text in the state. The timed clear remembers the start it was made for, so it does nothing once
 * a newer call has set another.
 */
#include "Overlay/OverlayController.h"

#include "Core/Overlay/GreetingCurve.h"
#include "Core/Overlay/OverlayTiming.h"
#include "Core/Overlay/StreamedCaptionCurve.h"
#include "Core/Wozzles/WozzleBubbleCurve.h"

namespace velkin {

void OverlayController::showTextBubble(const QString& text)
{
    // The plain bubble takes the place of a streamed one.
    m_state->setStreamBubbleStart(std::nullopt);
    m_state->setTextBubble(text);
    clearLater(OverlayTiming::textBubble, [this, text] {
        if (m_state->textBubble() == text)
            m_state->setTextBubble(std::nullopt);
    });
}


void OverlayController::streamBubble(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    m_state->setStreamBubbleText(text);
    m_state->setStreamBubbleStart(now);
    clearLater(WozzleBubbleCurve::duration(text), [this, now] {
        if (m_state->streamBubbleStart() == now)
            m_state->setStreamBubbleStart(std::nullopt);
    });
}


void OverlayController::caption(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    // Read once for both the view and the clear's duration, so a change of the preference midway
    // cannot set them apart.
    const bool reduce = m_dependencies.desktop.reducesMotion();
    m_state->setCaptionText(text);
    m_state->setCaptionReduceMotion(reduce);
    m_state->setCaptionStart(now);
    clearLater(StreamedCaptionCurve::duration(text, reduce), [this, now] {
        if (m_state->captionStart() == now)
            m_state->setCaptionStart(std::nullopt);
    });
}


void OverlayController::greet(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    const bool reduce = m_dependencies.desktop.reducesMotion();
    // A hidden companion fades in with the greeting; a visible one stays.
    m_state->setGreetingFadesIn(!m_state->isVisible());
    m_state->setGreetingText(text);
    m_state->setGreetingReduceMotion(reduce);
    m_state->setGreetingStart(now);
    // Must follow the look at isVisible() above, which would otherwise find every companion
    // visible and never fade one in.
    showAtOnce(true);
    clearLater(GreetingCurve::duration(text, reduce), [this, now] {
        // A greeting that was replaced changes nothing.
        if (m_state->greetingStart() != now)
            return;
        m_state->setGreetingStart(std::nullopt);
        // The choice is read when the greeting ends, so a change made while it was up counts.
        if (m_dependencies.settings.dockCursor())
            fadeVisibility(false);
    });
}


void OverlayController::fadeQuip()
{
    const std::optional<QDateTime> start = m_state->quipStart();
    if (!start)
        return;
    m_state->setQuipFadeStart(m_dependencies.clock.now());
    // The quip keeps its start while it fades, and both times go together. If it was sent home or
    // replaced by then, the start differs and nothing is touched.
    clearLater(OverlayTiming::quipFade, [this, start] {
        if (m_state->quipStart() != start)
            return;
        m_state->setQuipStart(std::nullopt);
        m_state->setQuipFadeStart(std::nullopt);
    });
}


} // namespace velkin
