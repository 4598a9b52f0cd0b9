#pragma once

#include "Core/Computer/ComputerAction.h"
#include "Core/Computer/KeyCombo.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace velkin {

// One command of the acting language: the one bracketed tag of a model's
// reply during a voice turn that acts on an app.
struct ActCommand {
    // 1 or 2 clicks.
    struct Click {
        ClickTarget target;
        int clicks = 1;
        MouseButton button = MouseButton::Left;
        bool operator==(const Click&) const = default;
    };
    // Into the element, or into the focused one without it.
    struct Type {
        std::optional<qint64> element;
        QString text;
        bool operator==(const Type&) const = default;
    };
    // Replaces the element's whole value; the text may be empty.
    struct Set {
        qint64 element = 0;
        QString text;
        bool operator==(const Set&) const = default;
    };
    struct Key {
        KeyCombo combo;
        bool operator==(const Key&) const = default;
    };
    // The element, or the window without it; 1 to 10 pages.
    struct Scroll {
        std::optional<qint64> element;
        ScrollDirection direction = ScrollDirection::Down;
        int pages = 1;
        bool operator==(const Scroll&) const = default;
    };
    // Opens an app and makes it the target.
    struct Open {
        QString app;
        bool operator==(const Open&) const = default;
    };
    // Opens a web page in the task's own browser window.
    struct Url {
        QUrl url;
        bool operator==(const Url&) const = default;
    };
    // Makes another open app the target.
    struct SwitchApp {
        QString app;
        bool operator==(const SwitchApp&) const = default;
    };
    // The goal is done; the closing line may be empty.
    struct Done {
        QString line;
        bool operator==(const Done&) const = default;
    };
    // The model cannot go on; the reason may be empty.
    struct Stuck {
        QString reason;
        bool operator==(const Stuck&) const = default;
    };
    // Asks the user first; never empty.
    struct Confirm {
        QString question;
        bool operator==(const Confirm&) const = default;
    };

    std::variant<Click, Type, Set, Key, Scroll, Open, Url, SwitchApp, Done, Stuck, Confirm> value;

    bool operator==(const ActCommand&) const = default;

    // The action to perform in `app`. Nothing for the commands the acting
    // loop handles itself, and for app actions without an app; opening an
    // app or a page needs none.
    std::optional<ComputerAction> computerAction(const std::optional<QString>& app) const;

    // "click", "type", ..., "switch", "done", "stuck", "confirm".
    QString logName() const;
};

} // namespace velkin
