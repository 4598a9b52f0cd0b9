#pragma once

#include "Core/Computer/KeyCombo.h"

#include <QString>
#include <QStringView>
#include <QUrl>
#include <QtGlobal>

#include <array>
#include <optional>
#include <variant>

namespace velkin {

enum class MouseButton { Left, Right };

// "left", "right".
QString toString(MouseButton button);
// Exact raw values only.
std::optional<MouseButton> mouseButtonFromString(QStringView text);

enum class ScrollDirection { Up, Down, Left, Right };

inline constexpr std::array<ScrollDirection, 4> allScrollDirections {
    ScrollDirection::Up, ScrollDirection::Down, ScrollDirection::Left, ScrollDirection::Right,
};

// "up", "down", "left", "right".
QString toString(ScrollDirection direction);
// Exact raw values only: "Up" or " up" give nothing.
std::optional<ScrollDirection> scrollDirectionFromString(QStringView text);

// What a click or a scroll aims at.
struct ClickTarget {
    // An element of the actor's latest reading of the app.
    struct Element {
        qint64 number = 0;
        bool operator==(const Element&) const = default;
    };

    // A point in whole pixels of the actor's latest screenshot of the app.
    struct Point {
        qint64 x = 0;
        qint64 y = 0;
        bool operator==(const Point&) const = default;
    };

    std::variant<Element, Point> value;

    bool operator==(const ClickTarget&) const = default;
};

// One thing to do on the computer. `app` is what the caller named: an app's
// name or its bundle identifier, resolved by AppMatcher.
struct ComputerAction {
    // Reads one window; an absent or empty `window` lets the driver choose.
    struct Read {
        QString app;
        std::optional<QString> window;
        bool operator==(const Read&) const = default;
    };

    struct Click {
        QString app;
        ClickTarget target;
        int clicks = 1;
        MouseButton button = MouseButton::Left;
        bool operator==(const Click&) const = default;
    };

    // Types into the focused field, or into the numbered element first.
    struct Type {
        QString app;
        std::optional<qint64> element;
        QString text;
        bool operator==(const Type&) const = default;
    };

    // Replaces the numbered field's whole contents.
    struct SetValue {
        QString app;
        qint64 element = 0;
        QString value;
        bool operator==(const SetValue&) const = default;
    };

    struct Key {
        QString app;
        KeyCombo combo;
        bool operator==(const Key&) const = default;
    };

    // Scrolls the window, or the element or point, by whole pages.
    struct Scroll {
        QString app;
        std::optional<ClickTarget> target;
        ScrollDirection direction = ScrollDirection::Down;
        int pages = 1;
        bool operator==(const Scroll&) const = default;
    };

    // Opens an app in the background, without bringing it forward.
    struct OpenApp {
        QString app;
        bool operator==(const OpenApp&) const = default;
    };

    // Opens a link in the background, in the named app when one is given.
    struct OpenURL {
        QUrl url;
        std::optional<QString> app;
        bool operator==(const OpenURL&) const = default;
    };

    struct ListApps {
        bool operator==(const ListApps&) const = default;
    };

    std::variant<Read, Click, Type, SetValue, Key, Scroll, OpenApp, OpenURL, ListApps> value;

    bool operator==(const ComputerAction&) const = default;
};

} // namespace velkin
