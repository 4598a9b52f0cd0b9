#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Input/HeldKeys.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Tour/LevelBarsFade.h"
#include "Core/Tour/LevelEnvelope.h"
#include "Core/Tour/TourProgress.h"
#include "Core/Tour/TourStatus.h"
#include "Onboarding/Tour/InterviewCardModel.h"
#include "Onboarding/Tour/TourAction.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>

namespace velkin {

// The tour card's state as its views draw it: the tour's progress as last
// shown, the dots' slide, the microphone's level and name, the keys held, the
// companion's activity and colour, the user's shortcuts, and when the step
// showed, each key last went down or up and the text-mode key last went
// down. The step shown before the current one is `dotFrom`: the card
// cross-fades from it from `stepShownAt`. The tour writes it and reads back
// only the actions the card sends through `handle`. Every setter tells
// `changed` only on a real change. It reads no clock: every time in it was
// given.
class TourModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tour owns the card's model.")

public:
    explicit TourModel(QObject* parent = nullptr);

    const TourProgress& progress() const { return m_progress; }
    int dotFrom() const { return m_dotFrom; }
    int dotTo() const { return m_dotTo; }
    const std::optional<QDateTime>& dotSlideStartedAt() const { return m_dotSlideStartedAt; }
    const LevelEnvelope& levelEnvelope() const { return m_levelBars.envelope; }
    // The envelope with how lit each bar was at its peak.
    const LevelBarsFade& levelBars() const { return m_levelBars; }
    const HeldKeys& heldKeys() const { return m_heldKeys; }
    // When the key last went down or came up; none when it has not since
    // the keys were set without a time.
    std::optional<QDateTime> keyChangedAt(Modifier key) const;
    const BuddyMode& activity() const { return m_activity; }
    const QString& micName() const { return m_micName; }
    bool micFailed() const { return m_micFailed; }
    const QString& talkChip() const { return m_talkChip; }
    bool isSpeechMuted() const { return m_isSpeechMuted; }
    const QString& colorHex() const { return m_colorHex; }
    bool reduceMotion() const { return m_reduceMotion; }
    const std::optional<QDateTime>& stepShownAt() const { return m_stepShownAt; }
    const std::optional<QDateTime>& controlDownAt() const { return m_controlDownAt; }
    const ShortcutBinding& talkBinding() const { return m_talkBinding; }
    const ShortcutBinding& textModeBinding() const { return m_textModeBinding; }

    void setProgress(const TourProgress& progress);
    void setDotFrom(int step);
    void setDotTo(int step);
    void setDotSlideStartedAt(const std::optional<QDateTime>& at);
    // The bars stand as the envelope lights them, with nothing to fade from.
    void setLevelEnvelope(const LevelEnvelope& envelope);
    // One microphone reading taken at `at`; a louder one lifts the envelope
    // and the bars fade from how they stood at that moment.
    void feedLevel(double rms, const QDateTime& at);
    // Keys that go down or up are stamped with `at`; without a time they
    // light or darken at once.
    void setHeldKeys(const HeldKeys& keys, const std::optional<QDateTime>& at = std::nullopt);
    void setActivity(const BuddyMode& activity);
    void setMicName(const QString& name);
    void setMicFailed(bool failed);
    void setTalkChip(const QString& chip);
    void setSpeechMuted(bool muted);
    void setColorHex(const QString& hex);
    void setReduceMotion(bool reduce);
    void setStepShownAt(const std::optional<QDateTime>& at);
    void setControlDownAt(const std::optional<QDateTime>& at);
    void setShortcuts(const ShortcutBinding& talk, const ShortcutBinding& textMode);

    // The key the typing card lights: the key of a double tap, else control.
    Modifier textModeKey() const;
    // The line under the talk, draw and circle cards; none elsewhere.
    std::optional<TourStatus> status() const;

    // The interview card's own model, made with this one.
    InterviewCardModel* interview() const { return m_interview; }

    void setSend(std::function<void(const TourAction&)> send) { m_send = std::move(send); }
    // Hands the action to whoever set `send`; nothing before that.
    void handle(const TourAction& action) const;
    // Sends the typed answer as it stands, even empty, and empties the field.
    void submitInterviewDraft() const;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void assign(T& field, const T& value);

    TourProgress m_progress;
    int m_dotFrom = 0;
    int m_dotTo = 0;
    std::optional<QDateTime> m_dotSlideStartedAt;
    LevelBarsFade m_levelBars;
    HeldKeys m_heldKeys;
    std::map<Modifier, QDateTime> m_keyChangedAt;
    BuddyMode m_activity = BuddyMode::followingCursor();
    QString m_micName;
    bool m_micFailed = false;
    QString m_talkChip;
    bool m_isSpeechMuted = false;
    QString m_colorHex = QStringLiteral("#3380FF");
    bool m_reduceMotion = false;
    std::optional<QDateTime> m_stepShownAt;
    std::optional<QDateTime> m_controlDownAt;
    ShortcutBinding m_talkBinding;
    ShortcutBinding m_textModeBinding;
    InterviewCardModel* m_interview;
    std::function<void(const TourAction&)> m_send;
};

} // namespace velkin
