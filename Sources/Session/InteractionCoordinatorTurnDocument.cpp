#include "Session/InteractionCoordinator.h"

#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Prompting/DocumentReading.h"
#include "Core/Support/Text.h"

namespace velkin {

// A reply may ask to read the whole document in front. Once its own line
// has been heard, the document's text goes to the model in a second request
// whose answer replaces the first in the chat and in speech; that answer is
// taken as text only, so none of its tags is acted on. A turn reads once.
QCoro::Task<bool> InteractionCoordinator::readDocumentIfAsked(VoiceTurn& turn)
{
    if (!turn.offers.mayReadDocuments || turn.hasReadDocument)
        co_return true;
    const auto first = ResponseTagParser::parse(turn.reply);
    const auto goal = ResponseTags::readGoal(first.tags);
    if (!goal)
        co_return true;

    QPointer guard(this);
    const bool heard = co_await waitUntilHeard(turn);
    if (!heard)
        co_return false;
    setState(SessionState::thinking());
    setActivity(BuddyMode::thinking());
    auto reading = m_dependencies.readFrontDocument(turn.actTarget);
    const auto document = co_await reading;
    if (!guard || turn.isCancelled())
        co_return false;

    if (document && !Text::trimmedWhitespaceAndNewlines(document->text).isEmpty()) {
        turn.hasReadDocument = true;
        LanguageModelRequest second = *turn.request;
        second.userText = DocumentReading::userText(turn.transcript, *goal, *document);
        second.purpose = ChatPurpose::followUp(turn.request->purpose.turnID());
        auto streaming = streamReply(turn, std::move(second));
        const bool streamed = co_await streaming;
        if (!streamed)
            co_return false;
        turn.reply = ResponseTagParser::parse(turn.reply).spokenText;
        turn.trailingTags.clear();
        co_return true;
    }

    const QString line = DocumentReading::cantReadLine.toString();
    const QString message = first.spokenText.isEmpty() ? line : first.spokenText + QStringLiteral("\n\n") + line;
    auto ending = endWithLine(turn, message, line);
    co_return co_await ending;
}

} // namespace velkin
