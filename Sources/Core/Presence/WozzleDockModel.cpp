/*
 * Works out what the dock shows from the stored chats without changing them: which agents get a
 * face, what the open card says and its history. A card rests on the newest message that carries a
 * run: `latestWork` finds it, `describe` turns its state into status, body, questions and next
 * steps, and `card` adds files and the right to reply once the run is over. History is separate
 * and gathers the runs that are done.
 */
#include "Core/Presence/WozzleDockModel.h"

#include "Core/Chats/ChatText.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Support/EnumText.h"
#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzleDuration.h"
#include "Core/Wozzles/WozzleLines.h"

#include <algorithm>

namespace velkin::WozzleDockModel {

namespace {

using Status = WozzleDockStatus;
using State = WozzleWork::State;

// Read in both directions, so a new wording here also changes what `statusFromString` accepts.
constexpr EnumText<Status, 8> statusText({ {
    { Status::Done, u"Done" },
    { Status::Asking, u"Has questions" },
    { Status::Working, u"Working" },
    { Status::Waiting, u"Waiting" },
    { Status::Paused, u"Needs you" },
    { Status::Failed, u"Didn't finish" },
    { Status::Stopped, u"Stopped" },
    { Status::Ready, u"Ready" },
} });

// Status, body, next steps and questions of a card from its latest run.
void describe(WozzleDockCard& card, const std::optional<ConversationMessage>& run, const WozzleProfile& profile)
{
    // An agent that has not run yet shows its job as the body.
    if (!run) {
        card.status = Status::Ready;
        card.body = profile.job;
        return;
    }
    const WozzleWork& work = *run->work;
    switch (work.state) {
    case State::Waiting:
        card.status = Status::Waiting;
        card.body = WozzleCopy::waitingForOther.toString();
        return;
    case State::Working:
        // A run that asks for permission is still in the working state, so both asks are tested
        // before the progress lines; a computer ask wins over an app ask.
        if (work.isAskingForComputer()) {
            card.status = Status::Paused;
            card.body = WozzleCopy::wantsYourMac.toString();
        } else if (const auto permission = work.askingAppAction()) {
            card.status = Status::Paused;
            card.body = AppActionCopy::wantsToAct(permission->app);
        } else {
            const QStringList lines = work.displayedProgress();
            card.status = Status::Working;
            card.body = lines.isEmpty() ? WozzleCopy::working.toString() : lines.last();
        }
        return;
    case State::Done:
        card.status = work.questions.isEmpty() ? Status::Done : Status::Asking;
        card.body = run->text;
        card.questions = work.questions;
        // Next steps are offered only when nothing is asked. The count is capped at the list's
        // size because `first` must not be given more than there is.
        if (work.questions.isEmpty())
            card.nextSteps = work.nextSteps.first(std::min(work.nextSteps.size(), nextStepLimit));
        return;
    case State::Failed:
        card.status = Status::Failed;
        card.body = WozzleCopy::failed.toString();
        return;
    case State::Stopped:
        card.status = Status::Stopped;
        card.body = run->text;
        return;
    }
}

} // namespace

QString toString(WozzleDockStatus status)
{
    return statusText.toString(status);
}

QString faceName(const WozzleDockCard& card)
{
    const QString status = toString(card.status);
    // Only the first letter is lowered, so "Has questions" reads as "has questions" after the
    // name. Both values go into one `arg` call, so a "%2" inside a name is not taken for the
    // status.
    return QStringLiteral("%1, %2").arg(card.name, status.first(1).toLower() + status.sliced(1));
}

std::optional<WozzleDockStatus> statusFromString(QStringView text)
{
    return statusText.fromString(text);
}

QList<Chat> faces(const QList<Chat>& chats)
{
    QList<Chat> docked;
    std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(docked),
        [](const Chat& chat) { return chat.wozzle && !chat.archivedAt && chat.dockedAt; });
    // The filter above guarantees both dates. The latest docked comes first, and agents docked at
    // the same moment keep their order from `chats`.
    std::stable_sort(docked.begin(), docked.end(), [](const Chat& a, const Chat& b) { return *a.dockedAt > *b.dockedAt; });
    // Cut after sorting, so when there are too many it is the agents docked longest ago that get
    // no face.
    return docked.first(std::min(docked.size(), maximumFaces));
}

std::optional<ConversationMessage> latestWork(const Chat& chat)
{
    const auto found = std::find_if(chat.messages.crbegin(), chat.messages.crend(),
        [](const ConversationMessage& message) { return message.work.has_value(); });
    return found == chat.messages.crend() ? std::nullopt : std::optional(*found);
}

bool isWorking(const Chat& chat)
{
    // Only the newest run counts; an older unfinished one does not make the agent working.
    const auto run = latestWork(chat);
    return run && WozzleWork::isUnfinished(run->work->state);
}

std::optional<WozzleDockCard> card(const Chat& chat)
{
    if (!chat.wozzle)
        return std::nullopt;
    const WozzleProfile& profile = *chat.wozzle;
    WozzleDockCard card { .chatID = chat.id, .name = profile.name, .look = profile.look, .folder = profile.folderURL() };
    const std::optional<ConversationMessage> run = latestWork(chat);
    describe(card, run, profile);
    // `describe` sets these four statuses only from a run, so `run` has a value inside the branch
    // below. Ready is left out, as it is the status without one.
    const bool isFinished = card.status == Status::Done || card.status == Status::Asking || card.status == Status::Stopped
        || card.status == Status::Failed;
    if (isFinished) {
        const QList<WozzleFile>& files = run->work->files;
        // Walks back from the end and stops at three: of files 1 to 5 the card gets 5, 4 and 3, in
        // that order.
        for (qsizetype i = files.size() - 1; i >= 0 && card.files.size() < 3; --i)
            card.files.append(files[i]);
        // `WozzleDock::followUpTarget` reads this, so a card that is ready, waiting, working or
        // paused takes no reply.
        card.canFollowUp = true;
    }
    return card;
}

QList<WozzleHistoryRow> history(const Chat& chat)
{
    QList<WozzleHistoryRow> rows;
    // The limit counts rows, not messages, so messages without a finished run are passed over
    // without using it up.
    for (auto message = chat.messages.crbegin(); message != chat.messages.crend() && rows.size() < historyLimit; ++message) {
        if (!message->work || message->work->state != State::Done)
            continue;
        // A reply of line breaks alone shows as it is.
        const QString line = Text::trimmedWhitespace(WozzleLines::firstNonEmpty(message->text).value_or(message->text));
        // A done run without a finish time falls back to the time of its message.
        rows.append({ message->id, message->work->finishedAt.value_or(message->timestamp), line });
    }
    return rows;
}

std::optional<QString> meta(const WozzleWork& work, const Calendar& calendar)
{
    if (!work.finishedAt)
        return std::nullopt;
    // Milliseconds become fractional seconds, so 1500 ms is passed on as 1.5; a run without a
    // finish time has returned nothing above.
    const double elapsed = double(work.startedAt.msecsTo(*work.finishedAt)) / 1000.0;
    return WozzleDuration::format(elapsed) + QStringLiteral(" · ") + ChatText::clockTime(*work.finishedAt, calendar);
}

} // namespace velkin::WozzleDockModel
