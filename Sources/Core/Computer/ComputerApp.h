#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace velkin {

// A running app as computer use sees it.
struct ComputerApp {
    // As the system reports it: what the model and the user call it.
    QString name;
    // Absent for processes without one.
    std::optional<QString> bundleID;
    qint32 pid = 0;
    bool isFrontmost = false;
    // In the system's order; filled only when the apps were listed with
    // their windows.
    QStringList windowTitles;
    // Where the app is installed.
    std::optional<QString> bundlePath;

    bool operator==(const ComputerApp&) const = default;
};

} // namespace velkin
