#pragma once

#include <QString>

#include <optional>

namespace velkin {

// An installed app that can be launched or asked to open something: one
// desktop entry.
struct OpenableApp {
    // The desktop entry file.
    QString path;
    // Its Name, as the user sees it.
    QString name;
    // The desktop file id ("org.gnome.TextEditor"), the entry's file name
    // without ".desktop".
    std::optional<QString> bundleID;

    bool operator==(const OpenableApp&) const = default;
};

} // namespace velkin
