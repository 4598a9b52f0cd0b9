/*
 * Holds the state the intro card is drawn from and announces every change through one shared
 * signal. Events from the card leave through handle to the registered sender, and accepted changes
 * come back in through apply and the setters. A reset starts a run afresh, so no time, pick or
 * hover survives from the one before.
 */
#include "Onboarding/Intro/IntroModel.h"

namespace velkin {

IntroModel::IntroModel(QObject* parent) : QObject(parent) { }

// An equal value sends no signal, so views that write back what they were just given do not set
// off another round.
template<typename T>
void IntroModel::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

// Writes the fields directly instead of through assign, so one signal at the end covers them all
// and no listener sees a half-reset model.
void IntroModel::reset(const QString& greeting, bool reduceMotion, const QDateTime& now, bool returning)
{
    m_progress = IntroProgress::starting(returning);
    m_greeting = greeting;
    m_reduceMotion = reduceMotion;
    m_stepStartedAt = now;
    m_blinkStart.reset();
    m_birthStart.reset();
    m_launchStart.reset();
    m_isCardBuddyHidden = false;
    m_appearedAt.reset();
    m_previousStep.reset();
    m_previousSource.reset();
    m_previousColour.reset();
    m_pickedAt.reset();
    m_hoveredSource.reset();
    m_isHomeButtonHovered = false;
    Q_EMIT changed();
}

// Signals even when the event was refused, and returns whether it was accepted. The previous
// values are kept only for what changed: going from colour A to B stores A, and a later step
// change leaves that A in place.
bool IntroModel::apply(const IntroEvent& event)
{
    const IntroProgress before = m_progress;
    const bool applied = m_progress.apply(event);
    // A hover belongs to the step it was on. Dropping it in the same change
    // matters: the leaving step's controls report the pointer's exit while
    // the views are still taking this change in, and a second change then
    // would loop through their bindings.
    if (m_progress.step != before.step) {
        m_previousStep = before.step;
        m_hoveredSource.reset();
        m_isHomeButtonHovered = false;
    }
    if (m_progress.source != before.source)
        m_previousSource = before.source;
    if (m_progress.colorHex != before.colorHex)
        m_previousColour = before.colorHex;
    Q_EMIT changed();
    return applied;
}

void IntroModel::setStepStartedAt(const std::optional<QDateTime>& at) { assign(m_stepStartedAt, at); }
void IntroModel::setBlinkStart(const std::optional<QDateTime>& at) { assign(m_blinkStart, at); }
void IntroModel::setBirthStart(const std::optional<QDateTime>& at) { assign(m_birthStart, at); }
void IntroModel::setLaunchStart(const std::optional<QDateTime>& at) { assign(m_launchStart, at); }
void IntroModel::setPickedAt(const std::optional<QDateTime>& at) { assign(m_pickedAt, at); }
void IntroModel::setCardBuddyHidden(bool hidden) { assign(m_isCardBuddyHidden, hidden); }
// Only the first appearance after a reset counts; later calls keep the earlier time.
void IntroModel::markAppeared(const QDateTime& at)
{
    if (!m_appearedAt)
        assign(m_appearedAt, std::optional(at));
}
void IntroModel::setHoveredSource(const std::optional<AttributionSource>& source) { assign(m_hoveredSource, source); }
void IntroModel::setHomeButtonHovered(bool hovered) { assign(m_isHomeButtonHovered, hovered); }

// Changes nothing here, and without a sender the event is dropped.
void IntroModel::handle(const IntroEvent& event) const
{
    if (m_send)
        m_send(event);
}

} // namespace velkin
