#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// What the command line asks of a launch: render the snapshot sets into a
// folder, print one page for the running application (`PagePrintChild`), or
// start (or reach) the application, perhaps with a link of the application's
// own scheme that the desktop opened with it.
struct LaunchArguments {
    static constexpr QStringView snapshotOption = u"--render-intro-snapshots";

    struct PagePrint {
        QString page;
        QString folder;
        bool operator==(const PagePrint&) const = default;
    };

    // The folder after the first snapshot option; absent when there is none
    // or it is the last argument.
    std::optional<QString> snapshotFolder;
    // The first argument of the application's link scheme, as given.
    std::optional<QString> link;
    // Why the launch goes no further: that argument holds a control
    // character, so it would not reach the running copy whole.
    std::optional<QString> refusal;
    // Only the whole command line: the print option, the page and its folder.
    std::optional<PagePrint> pagePrint;

    bool operator==(const LaunchArguments&) const = default;

    // `arguments` begins with the program, as QCoreApplication gives them.
    static LaunchArguments parse(const QStringList& arguments);
};

} // namespace velkin
