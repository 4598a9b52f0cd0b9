/*
 * Turns the current chat of the followed NotchState into what the top of an agent chat shows: one
 * Picture of plain values and a list of sticky notes. The state's signals run refresh(), which
 * builds both from scratch, hands the notes to the list model and signals only when the Picture
 * differs. Actions go the other way: send() and acceptRoutine() check what refresh() last built,
 * then call the state and change nothing here themselves.
 */
#include "Home/Dock/WozzleIntroPresenter.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/WozzleIntroNotes.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

namespace velkin {

namespace {

namespace IntroNoteRoles {
// Qt keeps the roles below Qt::UserRole (256) for itself, so these run from 257 for Text to 260
// for Angle.
enum NoteRole { Text = Qt::UserRole + 1, Top, Bottom, Angle };
}

QVariant noteData(const WozzleIntroPresenter::Note& note, int role)
{
    switch (role) {
    case IntroNoteRoles::Text:
        return note.text;
    case IntroNoteRoles::Top:
        return note.top;
    case IntroNoteRoles::Bottom:
        return note.bottom;
    case IntroNoteRoles::Angle:
        return note.angle;
    default:
        return {};
    }
}

QColor introInk(QStringView hex) { return QColor(hex.toString()); }

} // namespace

WozzleIntroPresenter::WozzleIntroPresenter(QObject* parent)
    : QObject(parent)
    , m_notes({ { IntroNoteRoles::Text, "text" }, { IntroNoteRoles::Top, "topInk" }, { IntroNoteRoles::Bottom, "bottomInk" }, { IntroNoteRoles::Angle, "angle" } }, noteData)
{
}

WozzleIntroPresenter::~WozzleIntroPresenter() = default;

NotchState* WozzleIntroPresenter::state() const
{
    return m_state;
}

void WozzleIntroPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::chatOldestLoadedChanged }, [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void WozzleIntroPresenter::refresh()
{
    // Both start empty, so a missing state, a chat without an agent or older messages still
    // unloaded clear whatever the last chat left.
    Picture picture;
    QList<Note> notes;
    const Chat* chat = m_state ? m_state->currentChat() : nullptr;
    // The introduction opens the chat: it waits above older messages until
    // they are all loaded.
    if (chat && chat->wozzle && m_state->windowStart(*chat) == 0) {
        const WozzleProfile& profile = *chat->wozzle;
        const WozzleIntroNotes::Notes shown = WozzleIntroNotes::notes(*chat, profile);
        const std::array<WozzleIntroNotes::Paper, 3> papers = WozzleIntroNotes::papers(chat->id);
        picture.isShown = true;
        picture.hasMessages = !chat->messages.isEmpty();
        picture.introLines = profile.intro;
        picture.showsNotes = shown.shows;
        // The index is the note's key for the model, and also picks its paper and its angle.
        for (qsizetype i = 0; i < shown.stickies.size(); ++i) {
            notes.append({ int(i), shown.stickies[i], introInk(papers[i].top), introInk(papers[i].bottom),
                HomeLayout::stickyNoteAngles[i] });
        }
        if (shown.hasRoutine) {
            // The routine takes the third paper and angle (index 2), however many stickies there
            // are. Without a routines service the line is the mark alone.
            const std::shared_ptr<RoutineActing> routines = m_state->services().routines;
            picture.hasRoutine = true;
            picture.routineRepeats = QStringLiteral("↻ ")
                + (routines ? routines->describe(profile.routineSuggestion->schedule) : QString());
            picture.routineTask = profile.routineSuggestion->task;
            picture.routineTop = introInk(papers[2].top);
            picture.routineBottom = introInk(papers[2].bottom);
            picture.routineAngle = HomeLayout::stickyNoteAngles[2];
        }
    }
    // The rows go in before the comparison: notes are no part of Picture, so a change in them
    // alone must not be lost to the early return.
    m_notes.setRows(notes);
    if (picture == m_picture)
        return;
    m_picture = picture;
    Q_EMIT pictureChanged();
}

void WozzleIntroPresenter::send(int index)
{
    // The text comes from the rows on show, so the agent gets the task the user saw.
    if (m_state && index >= 0 && index < m_notes.rows().size())
        m_state->sendToWozzle(m_notes.rows()[index].text);
}

void WozzleIntroPresenter::acceptRoutine()
{
    if (m_state && m_picture.hasRoutine)
        m_state->acceptRoutineSuggestion();
}

} // namespace velkin
