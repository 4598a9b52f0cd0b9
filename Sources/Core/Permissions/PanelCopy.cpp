/*
 * Maps a permission page to its complete wording and button look. `PanelCopy::content` picks by
 * page type and hands the step and screen-check pages to helpers, which pick again by phase. The
 * results are filled in by position, so their values must follow the field order of
 * `PanelContent`: title, subtitle, button, look, check mark, tile hint.
 */
#include "Core/Permissions/PanelCopy.h"

namespace velkin {

namespace {

// Shared by the ask, waiting and open phases, so the heading stays the same while the subtitle and
// button change.
QString title(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::Accessibility:
        return QStringLiteral("I need accessibility.");
    case PermissionKind::ScreenRecording:
        return QStringLiteral("I need screen share.");
    case PermissionKind::Microphone:
        return QStringLiteral("I need your mic.");
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a newly added kind; at run time such a kind would get an empty string.
    return {};
}

QString askSubtitle(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::Accessibility:
        return QStringLiteral("It lets me hear the hotkey from any app.");
    case PermissionKind::ScreenRecording:
        return QStringLiteral("I only see your screen when you press the hotkey.");
    case PermissionKind::Microphone:
        return QStringLiteral("I only listen while you hold the hotkey.");
    }
    return {};
}

// The wording differs because the microphone request is answered in the prompt itself, while the
// other two send the user on to the settings.
QString waitingSubtitle(PermissionKind kind)
{
    return kind == PermissionKind::Microphone ? QStringLiteral("Click Allow when Linux asks.")
                                              : QStringLiteral("Click Open Settings when Linux asks.");
}

QString openSubtitle(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::Accessibility:
        return QStringLiteral("Drag me into the Accessibility list.");
    case PermissionKind::ScreenRecording:
        return QStringLiteral("Drag me into the Screen Recording list.");
    case PermissionKind::Microphone:
        return QStringLiteral("Turn me on in the Microphone list.");
    }
    return {};
}

// The microphone has no hint because its open page asks for a switch to be turned on, not for a
// drag. Keep this in step with `openSubtitle`.
std::optional<QString> tileHint(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::Accessibility:
        return QStringLiteral("Drag into \u201CAccessibility\u201D, then switch me on.");
    case PermissionKind::ScreenRecording:
        return QStringLiteral("Drag into \u201CScreen Recording\u201D.");
    case PermissionKind::Microphone:
        break;
    }
    return std::nullopt;
}

// The ask and granted texts are built around `PanelCopy::name`, so a renamed permission changes
// there too: "Grant Screen Recording", then "Screen Recording is ready." The title and subtitle
// helpers spell the names out themselves and need their own edit.
PanelContent stepContent(PermissionKind kind, StepPhase phase)
{
    switch (phase) {
    case StepPhase::Ask:
        return { title(kind), askSubtitle(kind), QStringLiteral("Grant ") + PanelCopy::name(kind), ButtonLook::Glossy,
            false, std::nullopt };
    case StepPhase::Waiting:
        return { title(kind), waitingSubtitle(kind), QStringLiteral("Waiting..."), ButtonLook::Disabled, false,
            std::nullopt };
    case StepPhase::Open:
        // The one phase that passes a tile hint on, since this is when the user has the settings
        // list to drag into.
        return { title(kind), openSubtitle(kind), QStringLiteral("Open"), ButtonLook::Glossy, false, tileHint(kind) };
    case StepPhase::Granted:
        return { QStringLiteral("Got it!"), PanelCopy::name(kind) + QStringLiteral(" is ready."),
            QStringLiteral("\u2713 Granted"), ButtonLook::Mint, true, std::nullopt };
    }
    return {};
}

PanelContent checkContent(CheckPhase check)
{
    const QString heading = QStringLiteral("Complete screen access");
    switch (check) {
    case CheckPhase::Ask:
        return { heading,
            QStringLiteral("Click Grant Access to verify screen capture. Linux may ask you to allow it."),
            QStringLiteral("Grant Access"), ButtonLook::Glossy, false, std::nullopt };
    case CheckPhase::Checking:
        return { heading, QStringLiteral("Pick a display in the picker."), QStringLiteral("Granting..."),
            ButtonLook::Disabled, false, std::nullopt };
    // Offers the same glossy button as the first ask, so trying again looks like starting the
    // check; the subtitle alone tells the two apart.
    case CheckPhase::Failed:
        return { heading, QStringLiteral("Linux didn't let me look yet. Try again."), QStringLiteral("Grant Access"),
            ButtonLook::Glossy, false, std::nullopt };
    }
    return {};
}

} // namespace

QString PanelCopy::greeting() { return QStringLiteral("hi, im velkin"); }

QString PanelCopy::closeName() { return QStringLiteral("Close"); }

QString PanelCopy::appName() { return QStringLiteral("Velkin"); }

// Used both on its own and inside sentences, so the names carry no article or punctuation.
QString PanelCopy::name(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::Accessibility:
        return QStringLiteral("Accessibility");
    case PermissionKind::ScreenRecording:
        return QStringLiteral("Screen Recording");
    case PermissionKind::Microphone:
        return QStringLiteral("Microphone");
    }
    return {};
}

PanelContent PanelCopy::content(const PermissionPage& page)
{
    switch (page.type()) {
    case PermissionPage::Type::Intro:
        return { QStringLiteral("I live in your notch now."), QStringLiteral("Need permissions to get started."),
            QStringLiteral("Let's start"), ButtonLook::Glossy, false, std::nullopt };
    case PermissionPage::Type::Step:
        // Kind and phase are read for step pages only, and `check()` below for the screen-access
        // page only.
        return stepContent(page.kind(), page.phase());
    case PermissionPage::Type::CompleteScreenAccess:
        return checkContent(page.check());
    case PermissionPage::Type::AllSet:
        return { QStringLiteral("All set."), QStringLiteral("Turn your sound on and tap the button below."),
            QStringLiteral("Meet Velkin"), ButtonLook::Glossy, false, std::nullopt };
    }
    return {};
}

} // namespace velkin
