#pragma once

#include "Core/AppGuides/AppGuide.h"
#include "Core/Integrations/AppActionDetail.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Settings/SettingID.h"
#include "Core/Walkthrough/PausedWalkthrough.h"
#include "Core/Wozzles/WozzleRosterEntry.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

// The system prompt of voice and typed turns: who the assistant is, how it
// talks, and how it writes the reply tags that the tag parser reads. `build`
// makes the base once; each `with…` returns the prompt given with one more
// block after a blank line. The voice turn applies them in a fixed order,
// each only when its input is there: memory (else the interview notes);
// unless onboarding runs, agents, acting, connected apps, settings, music
// and reading; then the suggestion on screen, the waiting approval, the
// paused walkthrough and last the guide to the app in front.
//
// Outside texts that a block puts on one line (names, titles, notes,
// questions, steps) go in with their line breaks made spaces, so they
// cannot open lines or blocks of their own.
namespace velkin::SystemPromptBuilder {

// Handing work to an agent with the hand-off tag.
inline constexpr QStringView wozzleRule
    = u"When the user clearly asks you to do work that takes more than a spoken answer (research, a report, a PDF, a "
      u"web page, a plan to save, a document, anything that makes a file), don't do it yourself. Say one short line "
      u"that you're handing it over (\"I'll get Daily Radar on it.\", \"Spinning up a Velkin for that.\"), then end "
      u"with [VELKIN:new], or with [VELKIN:<exact name>] to give it to one of the Velkins above whose job fits. When "
      u"work would help but they didn't ask for it, answer briefly and offer it in a few words (\"I can have a Velkin "
      u"dig into that if you want.\"), with no tag; if they then say yes, hand it over the same way.";

// Doing nothing when the user only says to wait.
inline constexpr QStringView holdRule
    = u"If the user only says to wait or hold on, don't start anything; say in a few words that you'll hold.";

// Making agents from a list of jobs.
inline constexpr QStringView wozzlesRule
    = u"When the user asks you to make Velkins without giving them work yet (\"make me three Velkins: inbox, "
      u"competitor research, and newsletter\", \"set up a Velkin for my inbox\"), say one short line naming them, "
      u"then end with [VELKINS:<each Velkin's job in the user's words, separated by |>], at most five. If they ask "
      u"for more than five, make five and say five is the most at once. Work to do still goes through [VELKIN].";

// Acting in the user's apps.
inline constexpr QStringView actRule
    = u"When the user asks you to do something in their apps right now (type or paste text, click something, fill "
      u"in a form, reply to or send a message, open an app or a page), say one short line that you're on it, then "
      u"end with [ACT:<the goal in one sentence, with any exact text to type in quotes>]. \"you do it\" or \"go "
      u"ahead\" after you offered to do something in their apps asks you to do it. Work that makes files or takes "
      u"research still goes to a Velkin.";

inline constexpr QStringView spotifyRule
    = u"When the user asks you to play music, or to play a song, album, artist or playlist, say one short line "
      u"(\"Playing Highway to Hell.\"), then end with [SPOTIFY:track:<song, with the artist if you know it>], "
      u"[SPOTIFY:album:<album and artist>], [SPOTIFY:artist:<artist>] or [SPOTIFY:playlist:<playlist name or "
      u"mood>]. To pause, resume, skip or go back, end with [SPOTIFY:pause], [SPOTIFY:resume], [SPOTIFY:next] or "
      u"[SPOTIFY:previous]. If they just say to play music with nothing named, use [SPOTIFY:resume]. Use [SPOTIFY] "
      u"for music, never [ACT] or [APPS].";

// Reading the whole document in front.
inline constexpr QStringView readRule
    = u"When the user asks about the whole PDF, document, file or web page in front of them (summarize it, what it "
      u"says about something, find something in it) and the screenshot doesn't show all of it, say one short line "
      u"(\"Let me read it.\"), then end with [READ:<what they want from it>]. You'll then get the whole text and "
      u"answer from it. Never use [READ] for what the screenshot already shows.";

// A turn without a picture of the screen, which this desktop does not show.
inline constexpr QStringView screenUnseenRule
    = u"The screen cannot be seen on this desktop: this turn has no screenshot, so you don't know what is on the "
      u"user's screen. Don't describe it or guess at it, and don't point or draw (no [POINT] or [DRAW] tags). If "
      u"they ask about something on screen, say you can't see their screen here: they can let you see it by "
      u"logging in to an X11 session.";

// Connected-app actions; only given when some app is ready.
inline constexpr QStringView appsRule
    = u"When the user asks for something one of their connected apps can answer or do quickly (check their "
      u"calendar, find or read an email, reply to a message, add a task, look something up in Notion), say one short "
      u"line that you're on it, then end with [APPS:<the goal in one sentence, with any exact text in quotes>]. Use "
      u"[APPS] rather than [ACT] when the app is connected. Longer work, work across several apps, or anything that "
      u"makes a file still goes to a Velkin.";

// Repeated work goes to an agent, which sets up the routine.
inline constexpr QStringView routineRule
    = u"Work the user wants repeated on a schedule (\"every morning\", \"every few hours\") goes to a Velkin the "
      u"same way, with [VELKIN:new] or the named Velkin that already does it; the Velkin sets up the routine. To "
      u"run, pause or change a routine, hand it to the Velkin that owns it.";

inline constexpr QStringView rememberRule
    = u"When the user tells you something about themselves worth knowing next time (their name, language, how they "
      u"like things done, what they're working on), put [REMEMBER:profile:<one short line>] for a lasting habit or "
      u"preference, or [REMEMBER:volatile:<one short line>] for what they're working on now, right after your "
      u"spoken text and before any other tag. Always do it when they ask you to remember something. At most two. "
      u"Never remember passwords, codes or numbers like card or account numbers. When they tell you how you should "
      u"behave (\"you talk too much\", \"stop calling me buddy\"), remember it as a profile line saying what they "
      u"want (\"wants shorter answers\"), and follow your profile from then on, even over the rules above.";

// The base prompt for the assistant named `appName` (lower case, like the
// rest of the prompt).
QString build(const QString& appName);

// What the memory holds (each text trimmed, left out when empty), the
// interview notes, and the remember rule.
QString withMemory(const QString& prompt, const MemoryFiles& memory, const QStringList& notes);
// The interview notes alone, for when the memory is not known; the prompt
// unchanged without notes.
QString withUserNotes(const QString& prompt, const QStringList& notes);
// The user's agents and the rules for handing work to them.
QString withWozzles(const QString& prompt, const QList<WozzleRosterEntry>& wozzles);
QString withActing(const QString& prompt);
QString withApps(const QString& prompt, const ConnectedApps& apps);
// The settings with their current values, and the setting rule.
QString withSettings(const QString& prompt, const QMap<SettingID, QString>& values);
QString withSpotify(const QString& prompt);
QString withReading(const QString& prompt);
// This turn carries no picture of the screen, which this desktop does not
// show: the model says so rather than guess, and points at nothing.
QString withScreenUnseen(const QString& prompt);
QString withSuggestion(const QString& prompt, const QString& wozzle, const QString& title);
QString withApproval(const QString& prompt, const QString& question, const QList<AppActionDetail>& details);
QString withPausedWalkthrough(const QString& prompt, const PausedWalkthrough& walkthrough);
// `place` says where the user has the app: "in front", or "open in " and
// the browser's name.
QString withAppGuide(const QString& prompt, const AppGuide& guide, const QString& place);

// The block of `withApproval` alone.
QString approvalRule(const QString& question, const QList<AppActionDetail>& details);
// The block of `withSuggestion` alone.
QString suggestionRule(const QString& wozzle, const QString& title);

} // namespace velkin::SystemPromptBuilder
