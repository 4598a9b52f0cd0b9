/*
 * Renders the notch's notice cards to picture files through one SnapshotSheet. For each card, a
 * fresh state on a fixed clock is given the notice, the frame clock is ticked once, and the sheet
 * draws the scene around the two. The sheet gathers the paths that are returned.
 */
#include "Home/Notch/NoticeSnapshots.h"

#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/NotchState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotSheet.h"

namespace velkin::NoticeSnapshots {

namespace {

// The black round a notice card, inside its picture.
constexpr double noticeMargin = 24;

void writeNotice(SnapshotSheet& sheet, const QString& name, const NotchNotice& notice)
{
    // A fixed moment instead of the real time, so that a picture does not depend on when it is
    // made.
    const FixedClock clock(QDateTime(QDate(2026, 9, 24), QTime(0, 15), Qt::UTC));
    SystemSleeper sleeper;
    NotchState state({ clock, sleeper, nullptr });
    FrameClock frames(clock);
    state.showNotice(notice, 1, clock.now());
    frames.tick();
    const QSizeF card(NotchNoticeLayout::width, NotchNoticeLayout::bodyHeight(notice.button.has_value()));
    // The scene gets plain pointers to the local state and frame clock, so nothing may keep them
    // after this call.
    sheet.write(name, QStringLiteral("NoticeCardScene"),
        { { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(&frames) } },
        card + QSizeF(2 * noticeMargin, 2 * noticeMargin));
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    SnapshotSheet sheet(engine, QStringLiteral("Home"), folder);
    writeNotice(sheet, QStringLiteral("h47-notice-muted"), NotchNotice::muted());
    writeNotice(sheet, QStringLiteral("h48-notice-mic-switched"),
        NotchNotice::micSwitched(QStringLiteral("Yeti Stereo Microphone"), QStringLiteral("MacBook Pro Microphone")));
    writeNotice(
        sheet, QStringLiteral("h49-notice-no-mic"), NotchNotice::noMicrophone(QStringLiteral("MacBook Pro Microphone")));
    return sheet.written();
}

} // namespace velkin::NoticeSnapshots
