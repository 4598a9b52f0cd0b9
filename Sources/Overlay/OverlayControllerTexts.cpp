#include "Overlay/OverlayController.h"

#include "Core/Overlay/GreetingCurve.h"
#include "Core/Overlay/OverlayTiming.h"
#include "Core/Overlay/StreamedCaptionCurve.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/WozzleBubbleCurve.h"

namespace velkin {

void OverlayController::showTextBubble(const QString& text)
{
    m_state->setStreamBubbleStart(std::nullopt);
    m_state->setTextBubble(text);
    detach(clearTextBubbleLater(text), this, Log::overlay());
}

QCoro::Task<void> OverlayController::clearTextBubbleLater(QString text)
{
    QPointer guard(this);
    co_await pause(OverlayTiming::textBubble);
    if (guard && m_state->textBubble() == text)
        m_state->setTextBubble(std::nullopt);
}

void OverlayController::streamBubble(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    m_state->setStreamBubbleText(text);
    m_state->setStreamBubbleStart(now);
    detach(clearStreamBubbleLater(now, WozzleBubbleCurve::duration(text)), this, Log::overlay());
}

QCoro::Task<void> OverlayController::clearStreamBubbleLater(QDateTime start, double seconds)
{
    QPointer guard(this);
    co_await pause(seconds);
    if (guard && m_state->streamBubbleStart() == start)
        m_state->setStreamBubbleStart(std::nullopt);
}

void OverlayController::caption(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    const bool reduce = m_dependencies.desktop.reducesMotion();
    m_state->setCaptionText(text);
    m_state->setCaptionReduceMotion(reduce);
    m_state->setCaptionStart(now);
    detach(clearCaptionLater(now, StreamedCaptionCurve::duration(text, reduce)), this, Log::overlay());
}

QCoro::Task<void> OverlayController::clearCaptionLater(QDateTime start, double seconds)
{
    QPointer guard(this);
    co_await pause(seconds);
    if (guard && m_state->captionStart() == start)
        m_state->setCaptionStart(std::nullopt);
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
    showAtOnce(true);
    detach(endGreetingLater(now, GreetingCurve::duration(text, reduce)), this, Log::overlay());
}

QCoro::Task<void> OverlayController::endGreetingLater(QDateTime start, double seconds)
{
    QPointer guard(this);
    co_await pause(seconds);
    if (!guard || m_state->greetingStart() != start)
        co_return;
    m_state->setGreetingStart(std::nullopt);
    if (m_dependencies.settings.dockCursor())
        fadeVisibility(false);
}

void OverlayController::fadeQuip()
{
    const std::optional<QDateTime> start = m_state->quipStart();
    if (!start)
        return;
    m_state->setQuipFadeStart(m_dependencies.clock.now());
    detach(clearQuipLater(*start), this, Log::overlay());
}

QCoro::Task<void> OverlayController::clearQuipLater(QDateTime start)
{
    QPointer guard(this);
    co_await pause(OverlayTiming::quipFade);
    if (!guard || m_state->quipStart() != start)
        co_return;
    m_state->setQuipStart(std::nullopt);
    m_state->setQuipFadeStart(std::nullopt);
}

} // namespace velkin
