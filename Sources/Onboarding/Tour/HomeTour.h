#pragma once

#include "Core/Annotations/Annotation.h"
#include "Core/HomeLayout/HomeTourAnchors.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Support/CancelToken.h"
#include "Core/Wozzles/WozzleIdentity.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

class Sleeper;

// The last scene of a new user's first run: home opens, the companion
// outlines the chat list and the talk pill with a line for each, makes up to
// three starter agents and introduces them, asks for the first suggestions,
// flies back to the pointer, says goodbye and closes home. Closing home ends
// it at once. Draws nothing: every effect goes through a dependency. Main
// thread only.
class HomeTour final : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        // Home on its empty page, on the display under the pointer.
        std::function<void()> openHome;
        std::function<void()> closeHome;
        // None while home is not open.
        std::function<std::optional<HomeTourAnchors>()> anchors;
        // Returns once the companion has traced the outline.
        std::function<QCoro::Task<void>(Annotation)> draw;
        std::function<void()> clearOutlines;
        // Returns once the companion follows the pointer again.
        std::function<QCoro::Task<void>()> returnBuddy;
        // Whether the line was played.
        std::function<QCoro::Task<bool>(QString)> speakLine;
        std::function<bool()> isSpeechMuted;
        std::function<void()> stopSpeaking;
        std::function<void(bool)> setTouring;
        // The agents the intro video sent off that home lists now.
        std::function<int()> introWozzleCount;
        std::function<QCoro::Task<QList<WozzleIdentity>>()> starters;
        // The new agent's chat; none when it could not be made.
        std::function<std::optional<QUuid>(const WozzleIdentity&)> insertStarter;
        std::function<void(const QUuid&)> openChat;
        std::function<void()> showEmptyState;
        std::function<void()> didMakeStarters;
        std::function<void()> prepareStarters;
        std::function<bool()> startersFromNotes;
        std::function<void()> requestFirstSuggestions;
        std::function<void()> revealSuggestions;
        Sleeper& sleeper;
    };

    explicit HomeTour(Dependencies dependencies, QObject* parent = nullptr);
    ~HomeTour() override;

    bool isRunning() const { return m_isRunning; }
    // The talk shortcut the second line names.
    const ShortcutBinding& talkBinding() const { return m_talkBinding; }
    void setTalkBinding(const ShortcutBinding& binding) { m_talkBinding = binding; }

    // Does nothing while a tour runs.
    void start();
    // Home was closed: ends a tour the user interrupted; the tour's own
    // closing of home is not one.
    void homeClosed();

    // Once per tour, however it ended.
    std::function<void()> onFinished;

private:
    QCoro::Task<void> run(CancelToken script);
    QCoro::Task<void> runStarters(QList<WozzleIdentity> identities, CancelToken script);
    // The line, then its reading time when it was not heard.
    QCoro::Task<void> say(QString line, CancelToken script);
    QCoro::Task<void> wait(double seconds, CancelToken script);
    void end();

    Dependencies m_dependencies;
    ShortcutBinding m_talkBinding;
    bool m_isRunning = false;
    bool m_hasClosedHome = false;
    // Cancelled when home is closed under a running tour.
    CancelToken m_script;
};

} // namespace velkin
