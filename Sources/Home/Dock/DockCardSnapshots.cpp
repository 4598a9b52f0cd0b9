/*
 * Draws three still pictures of the dock's cards from sample data, each written through one shared
 * SnapshotSheet. `render` makes the folder, opens the sheet in it and hands the sheet to the two
 * helpers in turn; each helper call writes one picture, and the sheet's own list of what it wrote
 * is the result. The approval pictures go through a real AppApprovalPresenter, while the note is
 * filled from the daily radar routine's own schedule and task.
 */
#include "Home/Dock/DockCardSnapshots.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/WozzleIntroNotes.h"
#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Routines/RoutineRules.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "Home/Dock/AppApprovalPresenter.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotSheet.h"

#include <QColor>

namespace velkin::DockCardSnapshots {

namespace {

// The black round the sticky note, inside its picture.
constexpr double noteMargin = 24;

// The card asking to allow an app action, at its own size; its answers go
// nowhere.
void writeApproval(SnapshotSheet& sheet, const QString& name, const AppActionApproval& approval)
{
    const AppDirectory directory;
    const CatalogueAppNames names(directory);
    // The view gets only a pointer to this local, which is gone when the function returns, so
    // nothing may go on using the view after `write`.
    AppApprovalPresenter card(approval, names, {});
    sheet.write(name, QStringLiteral("AppApprovalCardView"), { { QStringLiteral("card"), QVariant::fromValue(&card) } });
}

// The daily radar's routine on the third note's paper.
void writeRoutineNote(SnapshotSheet& sheet, const QString& name)
{
    const WozzleRoutineSuggestion& routine = StarterWozzles::dailyRadarRoutine();
    const WozzleIntroNotes::Paper paper = WozzleIntroNotes::blue;
    // The margin counts on both sides: 24 on each makes the picture 48 wider and 48 taller than
    // the note.
    sheet.write(name, QStringLiteral("RoutineNoteScene"),
        { { QStringLiteral("repeats"), QStringLiteral("↻ ") + RoutineRules::describe(routine.schedule, false) },
            { QStringLiteral("task"), routine.task }, { QStringLiteral("topInk"), QColor(paper.top.toString()) },
            { QStringLiteral("bottomInk"), QColor(paper.bottom.toString()) },
            { QStringLiteral("angle"), HomeLayout::stickyNoteAngles[2] } },
        HomeLayout::stickyNoteSize + QSizeF(2 * noteMargin, 2 * noteMargin));
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    SnapshotSheet sheet(engine, QStringLiteral("Home"), folder);
    AppActionApproval email { QStringLiteral("gmail"), QStringLiteral("Send Email"),
        { { QStringLiteral("To"), QStringLiteral("mira@example.com") },
            { QStringLiteral("Subject"), QStringLiteral("Lunch on Friday") },
            { QStringLiteral("Body"), QStringLiteral("Sounds good, see you there!") } } };
    writeApproval(sheet, QStringLiteral("h43-buddy-approval-card"), email);
    // The same approval is extended in place, so the card with three details has to be written
    // before this line.
    email.details.append({ QStringLiteral("Also To"), QStringLiteral("sam@example.com; lee@example.com") });
    writeApproval(sheet, QStringLiteral("h43b-buddy-approval-card-also-to"), email);
    writeRoutineNote(sheet, QStringLiteral("h46-routine-note"));
    return sheet.written();
}

} // namespace velkin::DockCardSnapshots
