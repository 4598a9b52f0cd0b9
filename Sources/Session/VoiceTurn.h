#pragma once

#include "Core/Attachments/ImageAttachment.h"
#include "Core/Act/ActTarget.h"
#include "Core/Chats/ChatTurnTarget.h"
#include "Core/Contracts/LanguageModelRequest.h"
#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "Core/Contracts/SuggestionOnScreen.h"
#include "Core/Conversation/ResponseTag.h"
#include "Core/Coordinates/DisplayCapture.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Spotify/SpotifyItem.h"
#include "Core/Spotify/SpotifyOutcome.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"
#include "Core/Walkthrough/PausedWalkthrough.h"
#include "Session/HeldApproval.h"
#include "Session/ReplyItemQueue.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace velkin {

// One voice or typed turn while it runs: what it took from the coordinator
// when it started, so that a new press cannot change its inputs, and what it
// has made since. Lives in the turn's own coroutine frame.
struct VoiceTurn {
    // What the turn offered the model, decided when its prompt was built.
    struct Offers {
        bool memoryGiven = false;
        bool agentsAvailable = false;
        bool canAct = false;
        // What `connectedApps` answered for the prompt.
        std::optional<ConnectedApps> connectedApps;
        bool appsReady = false;
        bool mayReadDocuments = false;
        bool hasMusic = false;
        // The paused walkthrough the prompt told the model about.
        std::optional<PausedWalkthrough> pausedWalkthrough;
    };

    // The music request of the reply, finished at the end of the turn.
    struct Music {
        SpotifyRequest request;
        // The search started for a play request.
        std::optional<SharedTask<std::optional<SpotifyItem>>> search;
        // The outcome of a pause carried out at once.
        std::optional<SpotifyOutcome> pauseOutcome;
    };

    int generation = 0;
    // Cancelled with the turn; its speech and marking tasks share it.
    CancelToken cancel;
    // Absent for a spoken turn.
    std::optional<QString> typedText;

    // Taken when the turn started.
    bool heldComputerTask = false;
    QList<ImageAttachment> attachments;
    std::optional<QString> note;
    ChatTurnTarget chatTarget = ChatTurnTarget::newChat();
    std::optional<ActTarget> actTarget;
    std::optional<HeldApproval> heldApproval;
    // Only when no approval is held.
    std::optional<SuggestionOnScreen> heldSuggestion;

    // Made as the turn goes.
    QString transcript;
    bool isHold = false;
    std::optional<QUuid> chatID;
    std::optional<QUuid> userMessageID;
    std::optional<QUuid> assistantMessageID;
    QList<DisplayCapture> captures;
    // This desktop showed no picture of the screen: `captures` is empty.
    bool screenUnseen = false;
    Offers offers;
    // The first model request; a document's text goes in a second one.
    std::optional<LanguageModelRequest> request;
    bool isMuted = false;
    bool isSilent = false;
    std::shared_ptr<SpeechSynthesisProvider> speech;
    std::optional<SharedTask<bool>> speechTask;
    // The whole reply so far.
    QString reply;
    // The tags the reply ended with, for the drawings at the end.
    QList<ResponseTag> trailingTags;
    ResponseParseResult parsed;
    bool hasReadDocument = false;
    std::optional<Music> music;

    bool isCancelled() const { return cancel.isCancelled(); }
    // The turn id the requests of the turn and its runners carry.
    QString turnID() const { return request ? request->purpose.turnID() : QString(); }
};

} // namespace velkin
