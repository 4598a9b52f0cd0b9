/*
 * Works out how the notch's text box looks at a given moment and signals what changed. A new
 * state, time or motion setting leads to refresh(), which reads the box's phase, turns the time
 * since it began into a frame through TextBoxCurve and picks the send button's colour. No timer
 * runs here: the owner has to keep passing in the time, or an animation stands still.
 */
#include "Home/Notch/NotchTextBoxPresenter.h"

#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

const QColor idleSend(0x5A, 0x5A, 0x62);

QDateTime textBoxRedrawAfter(const QDateTime& start, double seconds)
{
    return start.addMSecs(qint64(seconds * 1000));
}

} // namespace

NotchTextBoxPresenter::NotchTextBoxPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* NotchTextBoxPresenter::state() const
{
    return m_state;
}

void NotchTextBoxPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::textBoxChanged, &NotchState::textDraftChanged, &NotchState::colorHexChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void NotchTextBoxPresenter::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

void NotchTextBoxPresenter::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
    refresh();
}

void NotchTextBoxPresenter::refresh()
{
    const NotchPhase phase = m_state ? m_state->textBox() : NotchPhase::closed();
    const QDateTime since = phase.since().value_or(QDateTime());
    // A phase begun 150 ms before m_now gives 0.15. With either time missing this is 0, the start
    // of the curve.
    const double elapsed = since.isValid() && m_now.isValid() ? since.msecsTo(m_now) / 1000.0 : 0;

    TextBoxFrame frame { {}, 0, false };
    // Stays invalid for a closed box, which has no movement to wait for.
    QDateTime until;
    switch (phase.kind()) {
    case NotchPhase::Kind::Open:
        frame = TextBoxCurve::openFrame(elapsed, m_reduceMotion);
        until = textBoxRedrawAfter(since, TextBoxCurve::openRedraw);
        break;
    case NotchPhase::Kind::Closing:
        frame = TextBoxCurve::closeFrame(elapsed);
        until = textBoxRedrawAfter(since, TextBoxCurve::closeRedraw);
        break;
    case NotchPhase::Kind::Closed:
        break;
    }
    if (frame != m_frame) {
        m_frame = frame;
        Q_EMIT frameChanged();
    }
    if (until != m_movesUntil) {
        m_movesUntil = until;
        Q_EMIT phaseChanged();
    }
    // Without a state the button is idle too, as without a draft.
    const QColor send
        = m_state && m_state->textBoxHasDraft() ? Colors::fromHexOrBlue(m_state->colorHex()) : idleSend;
    if (send != m_sendColor) {
        m_sendColor = send;
        Q_EMIT sendColorChanged();
    }
}

} // namespace velkin
