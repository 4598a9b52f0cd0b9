/*
 * Turns one reply message of the state's current chat into the values and the two list models that
 * a chat page binds to. A new state, a new message ID, a signal from the state or a change in the
 * watched folder leads to refresh, which builds a fresh Picture, line rows and file rows and then
 * publishes them. The controls work from what the last refresh kept in m_picture, m_work and
 * m_files, so a tap acts on the run that is on show. Without a matching message the page gets
 * default values and empty lists.
 */
#include "Home/Dock/WozzleWorkPresenter.h"

#include "Core/Integrations/AppActionCopy.h"
#include "Core/Notch/WozzleFileLocation.h"
#include "Core/Presence/WozzleDockModel.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/WorkViewRules.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSet>

#include <algorithm>

namespace velkin {

namespace {

namespace WorkLineRoles {
// Roles start above Qt::UserRole to stay clear of Qt's own role numbers. The enums are unscoped so
// that they convert to int, and the namespaces around them keep short names such as Path from
// clashing.
enum LineRole { LineText = Qt::UserRole + 1, Symbol };
}
namespace WorkFileRoles {
enum FileRole { Path = Qt::UserRole + 1, Name, KindLine, Kind, Url, Exists };
}

QVariant workLineData(const WozzleWorkPresenter::Line& line, int role)
{
    switch (role) {
    case WorkLineRoles::LineText:
        return line.line;
    case WorkLineRoles::Symbol:
        return line.symbol;
    default:
        return {};
    }
}

QVariant workFileData(const WozzleWorkPresenter::FileCard& card, int role)
{
    switch (role) {
    case WorkFileRoles::Path:
        return card.path;
    case WorkFileRoles::Name:
        return card.name;
    case WorkFileRoles::KindLine:
        return card.kindLine;
    case WorkFileRoles::Kind:
        return card.kind;
    case WorkFileRoles::Url:
        return card.url;
    case WorkFileRoles::Exists:
        return card.exists;
    default:
        return {};
    }
}

// Words of styled text, escaped since the agent and the app chose them.
QString plain(const QString& text)
{
    return text.toHtmlEscaped();
}

// Empty text gives an empty string and not an empty pair of tags, so a question without an app
// name gains no stray markup.
QString bold(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

// The run a reply carries, or one still waiting since the reply was made.
WozzleWork shownWork(const ConversationMessage& message)
{
    if (message.work)
        return *message.work;
    WozzleWork waiting;
    waiting.startedAt = message.timestamp;
    return waiting;
}

// The run's files, each once, in order; files of a chat without an agent
// folder are not shown.
QList<WozzleWorkPresenter::FileCard> filesOf(const WozzleWork& work, const Chat& chat)
{
    QList<WozzleWorkPresenter::FileCard> cards;
    if (!chat.wozzle)
        return cards;
    QSet<QString> seen;
    for (const WozzleFile& file : work.files) {
        // The path is also the row's key in the model, so a repeat must not get a second card:
        // files a, b, a give the cards a and b, with the details of the first a.
        if (seen.contains(file.path))
            continue;
        seen.insert(file.path);
        // A file that can't be resolved keeps its card, but with the missing-file words, an empty
        // URL and exists set to false, which openFile checks.
        const std::optional<QString> path = WozzleFileLocation::resolve(chat.wozzle->folderPath, file.path);
        cards.append({ file.path, file.name(), path ? WozzleCopy::kindLine(file) : WozzleCopy::missingFile.toString(),
            int(file.kind), path ? QUrl::fromLocalFile(*path) : QUrl(), path.has_value() });
    }
    return cards;
}

} // namespace

WozzleWorkPresenter::WozzleWorkPresenter(QObject* parent)
    : QObject(parent)
    , m_lines({ { WorkLineRoles::LineText, "line" }, { WorkLineRoles::Symbol, "symbol" } }, workLineData)
    , m_files({ { WorkFileRoles::Path, "path" }, { WorkFileRoles::Name, "name" }, { WorkFileRoles::KindLine, "kindLine" }, { WorkFileRoles::Kind, "kind" }, { WorkFileRoles::Url, "url" },
                  { WorkFileRoles::Exists, "exists" } },
          workFileData)
{
    connect(&m_folder, &WozzleFolderWatch::changed, this, &WozzleWorkPresenter::refresh);
}

WozzleWorkPresenter::~WozzleWorkPresenter() = default;

NotchState* WozzleWorkPresenter::state() const
{
    return m_state;
}

void WozzleWorkPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::expandedProgressIDsChanged }, [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void WozzleWorkPresenter::setMessageID(const QString& messageID)
{
    if (m_messageID == messageID)
        return;
    m_messageID = messageID;
    Q_EMIT messageIDChanged();
    refresh();
}

void WozzleWorkPresenter::refresh()
{
    Picture picture;
    QList<Line> lines;
    QList<FileCard> files;
    // An ID that doesn't parse, or no state, leaves chat and message null, and the code below then
    // clears the page. Both pointers refer to data the state owns, so they are used within this
    // call and not stored.
    const std::optional<QUuid> id = UuidText::parse(m_messageID);
    const Chat* chat = id && m_state ? m_state->currentChat() : nullptr;
    const ConversationMessage* message = nullptr;
    if (chat) {
        const auto found = std::find_if(chat->messages.cbegin(), chat->messages.cend(),
            [&](const ConversationMessage& m) { return m.id == *id; });
        message = found == chat->messages.cend() ? nullptr : &*found;
    }
    if (message) {
        // The run is copied because openFile and tapNextStep need it after this call, when the
        // message may have changed.
        m_work = shownWork(*message);
        const QStringList progress = m_work.displayedProgress();
        // The cast goes by number, so RunState must list its values in the same order as
        // WozzleWork::State.
        picture.runState = RunState(m_work.state);
        picture.text = message->text;
        picture.isExpanded = m_state->expandedProgressIDs().contains(*id);
        if (!progress.isEmpty())
            picture.progressLabel = WozzleCopy::progressCount(progress.size());
        if (picture.isExpanded) {
            // Shows the tail of the list. With a limit of 5, 8 lines would start at 3 and give
            // positions 3 to 7; with 2 lines the max turns -3 into 0. The position counts from the
            // start of the whole list, so a line keeps its key while the window moves on.
            for (qsizetype i = std::max<qsizetype>(0, progress.size() - WorkViewRules::listedLineLimit);
                 i < progress.size(); ++i)
                lines.append({ int(i), progress[i], WorkViewRules::symbol(progress[i]) });
        }
        switch (m_work.state) {
        case WozzleWork::State::Waiting:
            picture.statusText = WozzleCopy::waitingForOther.toString();
            break;
        case WozzleWork::State::Working:
            // The order of these branches is the priority: an open question hides the progress
            // status, and the computer question goes before an app action.
            if (m_work.isAskingForComputer()) {
                const WozzleCopy::AllowQuestionParts parts
                    = WozzleCopy::allowQuestionParts(m_work.computer ? m_work.computer->app : std::nullopt);
                picture.allowCard = AllowCard::Computer;
                picture.question = plain(parts.lead) + bold(parts.app.value_or(QString())) + plain(parts.tail);
                picture.questionWords = parts.lead + parts.app.value_or(QString()) + parts.tail;
            } else if (const std::optional<AppActionPermission> asking = m_work.askingAppAction()) {
                picture.allowCard = AllowCard::AppAction;
                picture.question = plain(QStringLiteral("Can I ")) + bold(AppActionCopy::phrase(asking->name))
                    + plain(QStringLiteral(" in ")) + bold(asking->app) + plain(QStringLiteral("?"));
                // This is the same sentence without escaping or tags, so a change to the wording
                // has to be made in both strings.
                picture.questionWords = QStringLiteral("Can I ") + AppActionCopy::phrase(asking->name)
                    + QStringLiteral(" in ") + asking->app + QStringLiteral("?");
                for (const AppActionDetail& detail : asking->details)
                    picture.details.append(AppActionCopy::detailLine(detail));
            } else if (progress.isEmpty()) {
                picture.statusText = WozzleCopy::starting.toString();
                picture.statusPulses = true;
            } else if (!picture.isExpanded) {
                // When expanded, the last line is already in the list, so the status stays empty.
                picture.statusText = progress.last();
                picture.statusPulses = true;
            }
            break;
        case WozzleWork::State::Done:
            picture.meta = WozzleDockModel::meta(m_work, Calendar::system()).value_or(QString());
            // Files are filled for a finished run with an agent and in no other case. The watch
            // call further down relies on this when it reads chat->wozzle.
            files = filesOf(m_work, *chat);
            picture.questions = m_work.questions;
            if (!m_work.questions.isEmpty()) {
                picture.questionsHeader = WozzleCopy::questionsHeader(m_work.questions.size());
                picture.showsAnswerHint = chat->showsAnswerHint(*id);
            }
            [[fallthrough]];
        case WozzleWork::State::Failed:
            // Next steps stand only where no question waits for an answer.
            if (m_work.questions.isEmpty())
                picture.nextSteps = m_work.nextSteps;
            break;
        case WozzleWork::State::Stopped:
            break;
        }
    } else {
        // Drops the old run, so a later tap can't pass on work from a message that is no longer
        // shown.
        m_work = {};
    }
    QStringList paths;
    for (const FileCard& file : files)
        paths.append(file.path);
    // With no files, chat may be null, so the folder is read only when there is a card. The paths
    // include those of missing files.
    m_folder.watch(files.isEmpty() ? QString() : chat->wozzle->folderPath, paths);
    // The rows are set before the comparison because Picture doesn't hold them: a new line or file
    // must reach its model even when nothing else changed.
    m_lines.setRows(lines);
    m_files.setRows(files);
    if (picture == m_picture)
        return;
    m_picture = picture;
    Q_EMIT pictureChanged();
}

void WozzleWorkPresenter::toggleProgress()
{
    if (const std::optional<QUuid> id = UuidText::parse(m_messageID); m_state && id)
        m_state->toggleProgress(*id);
}

// Goes by the card that was last drawn, so the answer reaches the kind of question the user saw.
// With no card it does nothing.
void WozzleWorkPresenter::answer(bool allow)
{
    if (!m_state)
        return;
    if (m_picture.allowCard == AllowCard::Computer)
        m_state->answerComputer(allow);
    else if (m_picture.allowCard == AllowCard::AppAction)
        m_state->answerAppAction(allow);
}

void WozzleWorkPresenter::tapNextStep(const QString& step)
{
    // The step must be among those on show, so text from an outdated button is ignored.
    if (m_state && m_picture.nextSteps.contains(step))
        m_state->tapNextStep(step, m_work);
}

void WozzleWorkPresenter::copyText()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(m_picture.text);
    }
}

void WozzleWorkPresenter::openFile(int index)
{
    if (!m_state || index < 0 || index >= m_files.rows().size() || !m_files.rows()[index].exists)
        return;
    const FileCard& card = m_files.rows()[index];
    // A card holds display values, so the full file record is looked up by path. With repeated
    // paths this finds the first, the one the card was made from.
    const auto file = std::find_if(
        m_work.files.begin(), m_work.files.end(), [&](const WozzleFile& f) { return f.path == card.path; });
    if (file != m_work.files.end())
        m_state->openFile(*file);
}

} // namespace velkin
