#pragma once

#include "TestSupport/ProgramDesktop.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>

namespace velkin {

// A new user's first run of the program, walked with the pointer and the
// keys as a user walks it: the intro card's sign-in, survey, style and
// colour, the permission set-up, the welcome tour (its video, when the
// server offers one, played to its end) straight to its closing card, and
// home's tour to its end. Shared by the program tests and benchmarks that
// need a program past its first run in the same process.
class FirstRunWalk {
public:
    // The tour's Show me panel's button and, on the tour card, the skip link
    // and the closing card's Show me, from their windows' top left corners.
    static constexpr QPoint showMeButton { 240, 85 };
    static constexpr QPoint skipLink { 446, 37 };
    static constexpr QPoint finaleShowMe { 250, 387 };

    FirstRunWalk(ProgramDesktop& desktop, ProgramRun& run);

    // Walks it all; an empty string once home's tour has finished, else
    // what did not come (the run's log is the caller's to show).
    QString walk();

    // The frame of the one shown window of that title; an empty one while
    // there is none, or when it went between the search and the look.
    static QRect frameOf(const XServer& display, const QString& title);
    // Clicks at `point` of the window of that title until the run logs
    // `line` once more: a click before the window takes it counts for
    // nothing, and is made again.
    bool clickUntilLogged(const QString& title, QPoint point, const QString& line,
        std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    QString walkIntro();
    QString walkPermissions();
    QString walkTour();
    void click(QPoint at) const;

    ProgramDesktop& m_desktop;
    ProgramRun& m_run;
};

} // namespace velkin
