#pragma once

#include "Core/Permissions/PermissionPage.h"

#include <optional>
#include <set>

namespace velkin {

using PermissionSet = std::set<PermissionKind>;

// What happened to the panel: a system answer, a click, a timer.
struct PermissionEvent {
    enum class Type {
        Granted,
        Denied,
        PrimaryClicked,
        CloseClicked,
        WaitingEnded,
        GrantedHoldElapsed,
        CaptureSucceeded,
        CaptureFailed,
    };

    Type type = Type::PrimaryClicked;
    // Meaningful for Granted and Denied.
    PermissionKind kind = PermissionKind::Accessibility;

    static PermissionEvent granted(PermissionKind kind) { return { Type::Granted, kind }; }
    static PermissionEvent denied(PermissionKind kind) { return { Type::Denied, kind }; }
    static PermissionEvent of(Type type) { return { type, PermissionKind::Accessibility }; }

    bool operator==(const PermissionEvent&) const = default;
};

// How the panel changes between two pages: the new page slides in, or the
// content changes where it stands.
enum class PanelTransition { Push, InPlace };

// The walk through the permission set-up: which page shows and whether the
// walk is over. Reads no clock and asks nothing of the system; the flow
// feeds it events and the permissions that are missing now.
struct PermissionProgress {
    PermissionPage page = PermissionPage::intro();
    // Once set, nothing changes any more.
    bool isFinished = false;
    // Consulted only when the next step is chosen.
    PermissionSet missing;

    bool operator==(const PermissionProgress&) const = default;

    // A fresh walk on the intro page.
    static PermissionProgress starting(PermissionSet missing);
    // The walk rebuilt from a saved stage (or none, or an unreadable one)
    // and what is missing now. The intro is never shown again.
    static PermissionProgress resuming(const std::optional<QString>& stage, PermissionSet missing);

    void updateMissing(PermissionSet kinds) { missing = std::move(kinds); }

    // True when the page changed, the walk finished, or the primary button
    // was pressed on a step that sends the user to the settings application
    // (the flow opens it again); false when the event means nothing here.
    bool apply(const PermissionEvent& event);

    // The first missing kind's step after `kind` (from the start of the walk
    // when none), or the last page.
    static PermissionPage firstPage(std::optional<PermissionKind> after, const PermissionSet& missing);
    static PanelTransition transition(const PermissionPage& from, const PermissionPage& to);

private:
    std::optional<PermissionPage> next(const PermissionEvent& event) const;
};

} // namespace velkin
