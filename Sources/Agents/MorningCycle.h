#pragma once

#include "Core/Contracts/MorningHello.h"
#include "Core/DailySuggestions/MorningRules.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

class ChatStore;
class SuggestionStore;

// Drives the morning greeting: on every tick (every 30 s, on waking and on
// signing in) it asks for a batch when one is due, and on those occasions and
// whenever the notch changes it decides from the stored suggestions and the
// user's surroundings whether the greeting is on screen, presenting or hiding
// it and chiming the first time a batch's greeting comes up. It owns no
// timer, window or sound. Main thread only.
class MorningCycle final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        SuggestionStore& store;
        ChatStore& chats;
        // Starts a fetch when one is due; what runs it, or nothing.
        std::function<std::optional<SharedTask<void>>()> refresh;
        std::function<HelloSurroundings()> surroundings;
        // Whether the user must not be disturbed now.
        std::function<bool()> isQuiet;
        std::function<std::optional<QString>()> firstName;
        std::function<bool()> isSpeechMuted;
        // Shows or updates the card; nothing hides it.
        std::function<void(const std::optional<MorningHello>&)> present;
        std::function<void()> chime;
        std::function<void()> openSuggestions;
        const Clock& clock;
        std::function<Calendar()> calendar = &Calendar::system;
    };

    explicit MorningCycle(Dependencies dependencies, QObject* parent = nullptr);
    ~MorningCycle() override;

    // The greeting on screen.
    const std::optional<MorningHello>& shown() const { return m_shown; }

    // Asks for a batch, evaluates, and evaluates again once the fetch ends.
    void tick();
    // Brings the greeting in line with the state of the moment.
    void evaluate();
    // The greeting's buttons.
    void showMe();
    void dismiss();
    // The suggestions setting changed: switching on ends a rest.
    void suggestionsSwitched(bool on);

private:
    void hide();

    Dependencies m_dependencies;
    std::optional<MorningHello> m_shown;
    // Chimed once per batch and run of the application.
    std::optional<QUuid> m_chimedBatchID;
};

} // namespace velkin
