#pragma once

#include "Core/Permissions/PermissionPage.h"
#include "Core/Tour/TourStep.h"

#include <QList>
#include <QString>

#include <optional>

// The welcome tour's words as they stand, and the instructions it adds to the
// model's prompt on its demo cards.
namespace velkin::TourCopy {

inline QString showMeTitle() { return QStringLiteral("Okay, let me show you around"); }
inline QString showMeSubtitle() { return QStringLiteral("I'm sorry my CEO yaps so much."); }
inline QString showMeButton() { return QStringLiteral("Show me"); }
inline QString showMeTooltip() { return QStringLiteral("Start the quick tour"); }
inline QString back() { return QStringLiteral("Back"); }
inline QString skip() { return QStringLiteral("Skip demo"); }
// What a screen reader calls the sound switch of the card's header.
inline QString sound() { return QStringLiteral("Sound"); }
inline QString continueLabel() { return QStringLiteral("Continue"); }
inline QString micChip() { return QStringLiteral("\u201CTesting, testing, 1, 2, 3\u201D"); }
inline QString hold() { return QStringLiteral("Hold"); }
inline QString andSay() { return QStringLiteral("and say"); }
inline QString andWord() { return QStringLiteral("and"); }
inline QString highlightThenAsk() { return QStringLiteral("highlight anything, then ask"); }
inline QString tapTwice() { return QStringLiteral("tap it twice, quickly"); }
inline QString drawChip() { return QStringLiteral("\u201CFind and draw something interesting on my screen\u201D"); }
inline QString loudAndClear() { return QStringLiteral("loud and clear \u0669(\u25D5\u203F\u25D5)\u06F6"); }
inline QString niceToMeetYou() { return QStringLiteral("nice to meet you (\u25E0\u203F\u25E0)"); }
inline QString exactlyMarked() { return QStringLiteral("exactly. marked and understood (\u00AC\u203F\u00AC)"); }
inline QString foundIt() { return QStringLiteral("found it. that box is always a double-tap away ( \u02D8\u25BD\u02D8)"); }
inline QString finaleLine() { return QStringLiteral("This is my home. Everything we do together lives here."); }

QString title(TourStep step);
QString body(TourStep step);

// What the talk card asks the user to say: their first name when the
// account has one.
QString talkChip(const QString& fullName);

// Why listening was refused, for the permissions still missing.
QString blocked(const QList<PermissionKind>& missing);

QString talkNote();
QString drawNote();
QString circleNote();
// The instruction added to a voice turn on a demo card; none elsewhere.
std::optional<QString> turnNote(TourStep step);

} // namespace velkin::TourCopy
