/*
 * Gathers the current chat's agent, its routines and its finished results into two list models and
 * a set of plain fields. refresh() does the reading: it runs on the NotchState signals followed in
 * setState() and after the methods that run, pause, resume or delete a routine. Methods that take
 * an id first look it up in the rows refresh() last built, then call the state or its routines
 * service. Row changes reach QML through the models, the other fields through frameChanged.
 */
#include "Home/Dock/WozzleProfilePresenter.h"

#include "Core/Chats/ChatText.h"
#include "Core/Presence/WozzleMoodRules.h"
#include "Core/Presence/WozzleResults.h"
#include "Core/Routines/RoutineCopy.h"
#include "Core/Support/Calendar.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

namespace velkin {

namespace {

namespace ProfileRoutineRoles {
// Both role enums start at 257; they may share numbers because each serves its own model.
enum RoutineRole { IdRole = Qt::UserRole + 1, TitleRole, ScheduleRole, StatusRole, CanRunNowRole, IsPausedRole };
}
namespace ProfileResultRoles {
enum ResultRole { MessageIdRole = Qt::UserRole + 1, IsRoutineRole, FirstLineRole, FilesRole, TimeRole };
}

// Zero and below give an empty string; only 1 takes the singular.
QString fileCount(qsizetype count)
{
    if (count <= 0)
        return {};
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

} // namespace

WozzleProfilePresenter::WozzleProfilePresenter(QObject* parent)
    : FramePresenter(parent)
    , m_routines({ { ProfileRoutineRoles::IdRole, "routineID" }, { ProfileRoutineRoles::TitleRole, "title" }, { ProfileRoutineRoles::ScheduleRole, "schedule" },
                     { ProfileRoutineRoles::StatusRole, "status" }, { ProfileRoutineRoles::CanRunNowRole, "canRunNow" }, { ProfileRoutineRoles::IsPausedRole, "isPaused" } },
          [](const RoutineLine& line, int role) -> QVariant {
              // The lambda names QVariant as its return type because the branches give QString and
              // bool, from which no single type could be deduced.
              switch (role) {
              case ProfileRoutineRoles::IdRole:
                  return line.id;
              case ProfileRoutineRoles::TitleRole:
                  return line.title;
              case ProfileRoutineRoles::ScheduleRole:
                  return line.schedule;
              case ProfileRoutineRoles::StatusRole:
                  return line.status;
              case ProfileRoutineRoles::CanRunNowRole:
                  return line.canRunNow;
              case ProfileRoutineRoles::IsPausedRole:
                  return line.isPaused;
              }
              // A view may ask for Qt's own roles too, such as Qt::DisplayRole; an invalid
              // QVariant says there is no data for them.
              return {};
          })
    , m_results({ { ProfileResultRoles::MessageIdRole, "messageID" }, { ProfileResultRoles::IsRoutineRole, "isRoutine" }, { ProfileResultRoles::FirstLineRole, "firstLine" },
                    { ProfileResultRoles::FilesRole, "files" }, { ProfileResultRoles::TimeRole, "time" } },
          [](const ResultLine& line, int role) -> QVariant {
              switch (role) {
              case ProfileResultRoles::MessageIdRole:
                  return line.messageID;
              case ProfileResultRoles::IsRoutineRole:
                  return line.isRoutine;
              case ProfileResultRoles::FirstLineRole:
                  return line.firstLine;
              case ProfileResultRoles::FilesRole:
                  return line.files;
              case ProfileResultRoles::TimeRole:
                  return line.time;
              }
              return {};
          })
{
}

NotchState* WozzleProfilePresenter::state() const
{
    return m_state;
}

void WozzleProfilePresenter::setState(NotchState* state)
{
    // refresh() also reads how many results to show, the routine waiting to be deleted, the
    // speaking chat and whether to draw statically, so the signals for these are followed beside
    // the store's.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::resultsShownChanged,
                &NotchState::pendingDeleteRoutineIDChanged, &NotchState::speakingWozzleChatIDChanged,
                &NotchState::drawsStaticallyChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

QString WozzleProfilePresenter::backLabel()
{
    return RoutineCopy::backToChat.toString();
}

QString WozzleProfilePresenter::editLookLabel()
{
    return QStringLiteral("Edit look");
}

QString WozzleProfilePresenter::routinesHeading()
{
    return RoutineCopy::routinesHeading.toString();
}

QString WozzleProfilePresenter::resultsHeading()
{
    return RoutineCopy::resultsHeading.toString();
}

QString WozzleProfilePresenter::runNowLabel()
{
    return RoutineCopy::runNow.toString();
}

QString WozzleProfilePresenter::pauseLabel()
{
    return RoutineCopy::pause.toString();
}

QString WozzleProfilePresenter::resumeLabel()
{
    return RoutineCopy::resume.toString();
}

QString WozzleProfilePresenter::deleteLabel()
{
    // The constant is called `remove` because `delete` is a C++ keyword.
    return RoutineCopy::remove.toString();
}

QString WozzleProfilePresenter::cancelLabel()
{
    return QStringLiteral("Cancel");
}

QString WozzleProfilePresenter::seeMoreLabel()
{
    return RoutineCopy::seeMore.toString();
}

// The same mark that WozzleIntroPresenter puts before the schedule of a proposed routine.
QString WozzleProfilePresenter::routineMark()
{
    return QStringLiteral("↻");
}

void WozzleProfilePresenter::back()
{
    if (m_state)
        m_state->closeProfile();
}

void WozzleProfilePresenter::editLook()
{
    if (m_state)
        m_state->openLookEditor();
}

// Compares ids as text without braces, the way refresh() writes them, so a braced id is not found.
// The pointer leads into the model's rows: don't use it after a refresh(), which sets them anew.
const RoutineLine* WozzleProfilePresenter::routine(const QString& id) const
{
    const auto& lines = m_routines.rows();
    const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const RoutineLine& line) { return line.id == id; });
    return found == lines.cend() ? nullptr : &*found;
}

void WozzleProfilePresenter::runNow(const QString& routineID)
{
    const RoutineLine* line = routine(routineID);
    // canRunNow is checked here as well as shown on the row, so a call for a routine that is
    // running or about to run does nothing.
    if (!m_state || !line || !line->canRunNow || !m_state->services().routines)
        return;
    m_state->services().routines->runNow(QUuid(routineID));
    // Reads the routines again at once, whether or not the call made the state signal.
    refresh();
}

void WozzleProfilePresenter::togglePause(const QString& routineID)
{
    const RoutineLine* line = routine(routineID);
    if (!m_state || !line || !m_state->services().routines)
        return;
    // The row as last shown decides the direction, so a press does what its button offered.
    if (line->isPaused)
        m_state->services().routines->resume(QUuid(routineID));
    else
        m_state->services().routines->pause(QUuid(routineID));
    refresh();
}

void WozzleProfilePresenter::askDelete(const QString& routineID)
{
    // Only asks. The question shows once refresh() finds the id pending in the state, and the
    // deletion itself waits for confirmDelete().
    if (m_state && routine(routineID))
        m_state->requestDeleteRoutine(QUuid(routineID));
}

void WozzleProfilePresenter::cancelDelete()
{
    if (m_state)
        m_state->cancelDeleteRoutine();
}

void WozzleProfilePresenter::confirmDelete()
{
    if (!m_state)
        return;
    // Takes no id: the state holds the routine that was asked about.
    m_state->confirmDeleteRoutine();
    refresh();
}

void WozzleProfilePresenter::openResult(const QString& messageID)
{
    const auto& lines = m_results.rows();
    // Only results on show can be opened; one still behind "see more" is not among the rows.
    if (m_state && std::any_of(lines.cbegin(), lines.cend(), [&](const ResultLine& line) { return line.messageID == messageID; }))
        m_state->openResult(QUuid(messageID));
}

void WozzleProfilePresenter::seeMore()
{
    if (m_state && m_hasMoreResults)
        m_state->showMoreResults();
}

void WozzleProfilePresenter::refresh()
{
    const Chat* chat = m_state ? m_state->currentChat() : nullptr;
    const std::optional<WozzleProfile> profile = chat ? chat->wozzle : std::nullopt;
    const QString name = profile ? profile->name : QString();
    const auto routines = m_state ? m_state->services().routines : nullptr;
    // Empty without a chat or a routines service, so the loop below, which uses `routines` and
    // m_state unchecked, runs only when both are there.
    const QList<Routine> visible = chat && routines ? routines->visibleRoutines(chat->id) : QList<Routine>();

    QList<RoutineLine> routineLines;
    QString pendingTitle;
    for (const Routine& routine : visible) {
        routineLines.append({ .id = routine.id.toString(QUuid::WithoutBraces),
            .title = routine.title,
            .schedule = routines->describe(routine.schedule),
            .status = routines->status(routine),
            .canRunNow = !routine.runningTaskID && !routine.runsSoon,
            .isPaused = routine.pause.has_value() });
        // The title for the delete question is picked up on the way. It stays empty when the
        // pending routine is not among this chat's visible ones.
        if (m_state->pendingDeleteRoutineID() == routine.id)
            pendingTitle = routine.title;
    }
    m_routines.setRows(routineLines);

    const QList<WozzleResultItem> items = chat ? WozzleResults::items(*chat) : QList<WozzleResultItem>();
    // With 8 items and 3 to show this is 3, and 3 < 8 sets m_hasMoreResults; with 2 items it is 2
    // and nothing more is offered.
    const qsizetype shown = m_state ? std::min<qsizetype>(m_state->resultsShown(), items.size()) : 0;
    const Calendar calendar = Calendar::system();
    QList<ResultLine> resultLines;
    for (qsizetype index = 0; index < shown; ++index) {
        const WozzleResultItem& item = items[index];
        // The id is written without braces, the same text openResult() is given back and compares;
        // QUuid reads either form.
        resultLines.append({ .messageID = item.messageID.toString(QUuid::WithoutBraces),
            .isRoutine = item.isRoutine,
            .firstLine = item.firstLine,
            .files = fileCount(item.fileCount),
            .time = ChatText::rowTime(item.finishedAt, now(), calendar) });
    }
    m_results.setRows(resultLines);

    // The mood and the row times depend on now(), so a later refresh() can differ though the chat
    // has not changed.
    const int mood = chat && m_state && !m_state->drawsStatically()
        ? int(WozzleMoodRules::mood(*chat, m_state->listeningWozzleChatID(), m_state->speakingWozzleChatID(), now()))
        : int(WozzleMood::Idle);
    const bool pending = m_state && m_state->pendingDeleteRoutineID();
    // Texts that do not apply are set to empty here, so an old delete question or empty-list text
    // does not linger in the fields.
    const auto next = std::tuple(name, profile ? profile->job : QString(), profile ? profile->look.hair() : 0,
        profile ? int(profile->look.style()) : 0, profile ? profile->look.background() : 0,
        profile ? int(profile->look.character()) : 0, mood, visible.isEmpty() ? RoutineCopy::empty(name) : QString(),
        shown < items.size(), pending, pending ? RoutineCopy::deleteQuestion(pendingTitle) : QString(),
        pending ? RoutineCopy::deleteDetail(name) : QString());
    // Must list the fields in the order of `next`: the five ints from m_hair to m_mood stand side
    // by side, and a swap among them would still compile.
    auto current = std::tie(m_name, m_job, m_hair, m_hairStyle, m_background, m_character, m_mood, m_emptyText,
        m_hasMoreResults, m_isDeletePending, m_deleteQuestion, m_deleteDetail);
    // The two models were already updated above, so this return skips only the plain fields and
    // their signal.
    if (current == next)
        return;
    current = next;
    Q_EMIT frameChanged();
}

} // namespace velkin
