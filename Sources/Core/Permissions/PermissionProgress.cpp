/*
 * Holds the rules that move the panel from page to page. A walk begins in starting() or
 * resuming(), and apply() then takes one event at a time: it handles the intro, closing and
 * finishing itself and leaves the other changes to next(), which only computes a page. firstPage()
 * picks the next permission from `missing`, so updateMissing() has to come before the event that
 * moves the walk on.
 */
#include "Core/Permissions/PermissionProgress.h"

namespace velkin {

namespace {
using Type = PermissionEvent::Type;
} // namespace

PermissionProgress PermissionProgress::starting(PermissionSet missing)
{
    return { PermissionPage::intro(), false, std::move(missing) };
}

PermissionProgress PermissionProgress::resuming(const std::optional<QString>& stage, PermissionSet missing)
{
    const auto saved = stage ? PermissionPage::fromStage(*stage) : std::nullopt;
    // The fallback for no saved stage, an unreadable one or a saved intro: the first missing
    // permission, or the last page when nothing is missing.
    PermissionPage page = firstPage(std::nullopt, missing);
    if (saved && saved->type() == PermissionPage::Type::AllSet) {
        page = *saved;
    } else if (saved && saved->isStep()) {
        // What is missing now outranks the saved phase. A saved "step.microphone.waiting" becomes
        // Granted if the microphone is no longer missing. If it still is, only Open is kept, and
        // Waiting or Granted goes back to Ask.
        const PermissionKind kind = saved->kind();
        if (!missing.contains(kind))
            page = PermissionPage::step(kind, StepPhase::Granted);
        else if (saved->phase() == StepPhase::Open)
            page = *saved;
        else
            page = PermissionPage::step(kind, StepPhase::Ask);
    } else if (saved && saved->isCheck()) {
        // A capture check makes sense only with Screen Recording granted. A check saved as
        // Checking or Failed restarts at Ask, as no capture is running for the rebuilt walk.
        page = missing.contains(PermissionKind::ScreenRecording)
            ? PermissionPage::step(PermissionKind::ScreenRecording, StepPhase::Ask)
            : PermissionPage::completeScreenAccess(CheckPhase::Ask);
    }
    return { page, false, std::move(missing) };
}

PermissionPage PermissionProgress::firstPage(std::optional<PermissionKind> after, const PermissionSet& missing)
{
    const QList<PermissionKind>& walk = PermissionKinds::all;
    // Starts just past `after`: ScreenRecording has index 1, so the search begins at 2. After
    // Microphone it begins at 3, the loop does not run and the last page results. Kinds before
    // `after` are not revisited, even if missing.
    const qsizetype start = after ? walk.indexOf(*after) + 1 : 0;
    for (qsizetype index = start; index < walk.size(); ++index) {
        if (missing.contains(walk[index]))
            return PermissionPage::step(walk[index], StepPhase::Ask);
    }
    return PermissionPage::allSet();
}

PanelTransition PermissionProgress::transition(const PermissionPage& from, const PermissionPage& to)
{
    // Ask to Waiting for one kind changes in place, while moving from one kind to another, or from
    // a step to the check, pushes.
    const bool sameStep = from.isStep() && to.isStep() && from.kind() == to.kind();
    const bool bothChecks = from.isCheck() && to.isCheck();
    return sameStep || bothChecks ? PanelTransition::InPlace : PanelTransition::Push;
}

bool PermissionProgress::apply(const PermissionEvent& event)
{
    if (isFinished)
        return false;
    // The intro must be handled before the close test below, so that a close event does nothing on
    // this page.
    if (page.type() == PermissionPage::Type::Intro) {
        if (event.type != Type::PrimaryClicked)
            return false;
        page = firstPage(std::nullopt, missing);
        return true;
    }
    if (event.type == Type::CloseClicked
        || (event.type == Type::PrimaryClicked && page.type() == PermissionPage::Type::AllSet)) {
        isFinished = true;
        return true;
    }
    // next() has no page for this press and would make it look ignored, so it is reported here
    // with the page unchanged.
    if (event.type == Type::PrimaryClicked && page.isStep() && page.phase() == StepPhase::Open)
        return true;
    const auto changed = next(event);
    if (!changed)
        return false;
    page = *changed;
    return true;
}

std::optional<PermissionPage> PermissionProgress::next(const PermissionEvent& event) const
{
    const bool step = page.isStep();
    const StepPhase phase = page.phase();
    // On pages that are not steps, kind() is the default Accessibility. Without the `step` test an
    // answer about Accessibility would match them.
    const bool sameKind = step && page.kind() == event.kind;
    switch (event.type) {
    case Type::Granted:
        // A grant counts from Ask, Waiting or Open alike. A repeated one on the Granted page is
        // ignored, whereas a denial below counts only while waiting.
        if (sameKind && phase != StepPhase::Granted)
            return PermissionPage::step(page.kind(), StepPhase::Granted);
        break;
    case Type::Denied:
        if (sameKind && phase == StepPhase::Waiting)
            return PermissionPage::step(page.kind(), StepPhase::Open);
        break;
    case Type::PrimaryClicked:
        if (step && phase == StepPhase::Ask)
            return PermissionPage::step(page.kind(), StepPhase::Waiting);
        // Starts the check from Ask and again from Failed. A press while Checking changes nothing.
        if (page.isCheck() && page.check() != CheckPhase::Checking)
            return PermissionPage::completeScreenAccess(CheckPhase::Checking);
        break;
    case Type::WaitingEnded:
        if (step && phase == StepPhase::Waiting)
            return PermissionPage::step(page.kind(), StepPhase::Open);
        break;
    case Type::GrantedHoldElapsed:
        if (step && phase == StepPhase::Granted) {
            // Screen Recording goes through the capture check first. The search for the next
            // missing kind then happens on CaptureSucceeded.
            if (page.kind() == PermissionKind::ScreenRecording)
                return PermissionPage::completeScreenAccess(CheckPhase::Ask);
            return firstPage(page.kind(), missing);
        }
        break;
    case Type::CaptureSucceeded:
        // Compares the whole page, so a capture result that arrives on any page but Checking is
        // dropped.
        if (page == PermissionPage::completeScreenAccess(CheckPhase::Checking))
            return firstPage(PermissionKind::ScreenRecording, missing);
        break;
    case Type::CaptureFailed:
        if (page == PermissionPage::completeScreenAccess(CheckPhase::Checking))
            return PermissionPage::completeScreenAccess(CheckPhase::Failed);
        break;
    case Type::CloseClicked:
        break;
    }
    return std::nullopt;
}

} // namespace velkin
