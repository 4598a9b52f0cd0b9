/*
 * Holds the state the tour card shows and announces changes through a single signal. Values come
 * in through setters that stay silent when nothing differs, so repeated updates cause no needless
 * redraw. Held keys and shortcuts are stored as a group before one signal goes out. In the other
 * direction, the card's actions pass through one handler to whichever receiver is set.
 */
#include "Onboarding/Tour/TourModel.h"

#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourKeycaps.h"

namespace velkin {

// The standard shortcuts stand in until setShortcuts brings the user's own.
TourModel::TourModel(QObject* parent)
    : QObject(parent)
    , m_talkChip(TourCopy::talkChip(QString()))
    , m_talkBinding(ShortcutBinding::standard(ShortcutAction::PushToTalk))
    , m_textModeBinding(ShortcutBinding::standard(ShortcutAction::TextMode))
    , m_interview(new InterviewCardModel(this))
{
}

// Stores the value before signalling, so listeners read the new one. Setting a dot to 2 when it is
// already 2 signals nothing.
template<typename T>
void TourModel::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void TourModel::setProgress(const TourProgress& progress) { assign(m_progress, progress); }
void TourModel::setDotFrom(int step) { assign(m_dotFrom, step); }
void TourModel::setDotTo(int step) { assign(m_dotTo, step); }
void TourModel::setDotSlideStartedAt(const std::optional<QDateTime>& at) { assign(m_dotSlideStartedAt, at); }
// Replaces the bars outright, dropping the fade state that feedLevel carries on from the current
// bars.
void TourModel::setLevelEnvelope(const LevelEnvelope& envelope) { assign(m_levelBars, LevelBarsFade { envelope, {} }); }

void TourModel::feedLevel(double rms, const QDateTime& at)
{
    // Works on a copy, so a level that leaves the envelope unchanged neither starts a rise nor
    // signals.
    LevelEnvelope envelope = m_levelBars.envelope;
    envelope.feed(rms, at);
    if (envelope != m_levelBars.envelope)
        assign(m_levelBars, m_levelBars.rise(envelope));
}

// Gives none for a key that has not changed yet or whose last change came without a time.
std::optional<QDateTime> TourModel::keyChangedAt(Modifier key) const
{
    const auto found = m_keyChangedAt.find(key);
    return found == m_keyChangedAt.end() ? std::nullopt : std::optional(found->second);
}

void TourModel::setHeldKeys(const HeldKeys& keys, const std::optional<QDateTime>& at)
{
    if (keys == m_heldKeys)
        return;
    // Only keys whose state flipped get the new time: if one key stays down while a second is
    // pressed, the first keeps its earlier time. Without a time, the flipped key's old one is
    // erased rather than left misleading.
    for (const Modifier key : ModifierFlag::allModifiers) {
        if (keys.contains(key) == m_heldKeys.contains(key))
            continue;
        if (at)
            m_keyChangedAt[key] = *at;
        else
            m_keyChangedAt.erase(key);
    }
    m_heldKeys = keys;
    Q_EMIT changed();
}
void TourModel::setActivity(const BuddyMode& activity) { assign(m_activity, activity); }
void TourModel::setMicName(const QString& name) { assign(m_micName, name); }
void TourModel::setMicFailed(bool failed) { assign(m_micFailed, failed); }
void TourModel::setTalkChip(const QString& chip) { assign(m_talkChip, chip); }
void TourModel::setSpeechMuted(bool muted) { assign(m_isSpeechMuted, muted); }
void TourModel::setColorHex(const QString& hex) { assign(m_colorHex, hex); }
void TourModel::setReduceMotion(bool reduce) { assign(m_reduceMotion, reduce); }
void TourModel::setStepShownAt(const std::optional<QDateTime>& at) { assign(m_stepShownAt, at); }
void TourModel::setControlDownAt(const std::optional<QDateTime>& at) { assign(m_controlDownAt, at); }

void TourModel::setShortcuts(const ShortcutBinding& talk, const ShortcutBinding& textMode)
{
    if (talk == m_talkBinding && textMode == m_textModeBinding)
        return;
    // Both are stored before the signal, so no listener sees a new shortcut beside an old one.
    m_talkBinding = talk;
    m_textModeBinding = textMode;
    Q_EMIT changed();
}

Modifier TourModel::textModeKey() const { return TourKeycaps::textModeKey(m_textModeBinding); }

// Worked out afresh on each call from the progress and the activity, so it cannot lag behind them.
std::optional<TourStatus> TourModel::status() const
{
    return TourStatuses::line(m_progress.step, m_activity, m_progress.done.contains(m_progress.step),
        m_progress.lastTurnFailed);
}

void TourModel::handle(const TourAction& action) const
{
    // Without a receiver the action is dropped.
    if (m_send)
        m_send(action);
}

void TourModel::submitInterviewDraft() const
{
    // The text is copied out and the field emptied before sending, so the receiver already finds
    // an empty draft.
    const QString draft = m_interview->draft();
    m_interview->setDraft(QString());
    handle(TourAction::answer({ InterviewAction::Typed { draft } }));
}

} // namespace velkin
