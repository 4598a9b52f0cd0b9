/*
 * Walks the program through its first run as a user would, with synthetic clicks and keys: the
 * intro card, the permission panel, then the tour. The stages run in that order, and each starts
 * by waiting for its own log line. Progress is judged by window frames, the log, saved preferences
 * and requests at the fake server. A stage returns an empty string on success, or the name of the
 * step that did not come about, which ends the walk.
 */
#include "TestSupport/FirstRunWalk.h"

#include "TestSupport/TestTime.h"
#include "TestSupport/XWindows.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace velkin {

namespace {

using namespace std::chrono_literals;

// On the intro card, from its top left corner once it has grown for the
// survey: the survey's "Other", the second style and the yellow colour.
constexpr QPoint surveyOther { 280, 343 };
constexpr QPoint secondStyle { 321, 236 };
constexpr QPoint yellow { 248, 256 };

QRegularExpression exactly(const QString& line) { return QRegularExpression(u'^' + QRegularExpression::escape(line) + u'$'); }

} // namespace

FirstRunWalk::FirstRunWalk(ProgramDesktop& desktop, ProgramRun& run)
    : m_desktop(desktop)
    , m_run(run)
{
}

QString FirstRunWalk::walk()
{
    for (const auto& stage : { &FirstRunWalk::walkIntro, &FirstRunWalk::walkPermissions, &FirstRunWalk::walkTour }) {
        if (const QString missing = (this->*stage)(); !missing.isEmpty())
            return missing;
    }
    return {};
}

// Gives the first shown frame with this title, or a null rectangle when there is none or the query
// fails, so that callers that poll can keep trying.
QRect FirstRunWalk::frameOf(const XServer& display, const QString& title)
{
    try {
        return XWindows::shownFrames(display, title).value(0);
    } catch (const TestEnvironmentError&) {
        return {};
    }
}

void FirstRunWalk::click(QPoint at) const
{
    m_desktop.display->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("1") });
}

bool FirstRunWalk::clickUntilLogged(const QString& title, QPoint point, const QString& line, std::chrono::milliseconds limit)
{
    // Only a new occurrence counts: if the line is in the log twice already, the wait ends at the
    // third.
    const qsizetype before = m_run.log().count(line);
    QElapsedTimer clicked;
    return waitUntil([&] {
        if (m_run.log().count(line) > before)
            return true;
        // The first click goes out as soon as the window shows, and later ones at least two
        // seconds apart, which gives a slow reaction time to be logged. The frame is looked up for
        // each click, so a window that has moved is still hit.
        if (!clicked.isValid() || clicked.hasExpired(2000)) {
            if (const QRect window = frameOf(*m_desktop.display, title); !window.isEmpty()) {
                click(window.topLeft() + point);
                clicked.start();
            }
        }
        return false;
    }, limit);
}

QString FirstRunWalk::walkIntro()
{
    if (!m_run.waitForLine(exactly(QStringLiteral("Intro card shown")), 30s))
        return QStringLiteral("the intro card");
    const QString state = m_desktop.signInState();
    if (state.isEmpty() || m_desktop.forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)) != 0)
        return QStringLiteral("the sign-in");
    const QString card = QStringLiteral("Velkin intro");
    // The height tells that the card has grown for the survey. Its corner is read only after that,
    // because the click offsets are measured from the corner of the grown card.
    if (!waitUntil([&] { return frameOf(*m_desktop.display, card).height() == 464; }, 20s))
        return QStringLiteral("the survey");
    const QPoint corner = frameOf(*m_desktop.display, card).topLeft();
    // Clicks right after a step changes are taken for stray ones: each pick
    // is made again until it is kept.
    const auto pickUntil = [&](QPoint at, const std::function<bool()>& kept) {
        return waitUntil([&] {
            QTest::qWait(TestTime::milliseconds(450ms));
            click(corner + at);
            return waitUntil(kept, 1s);
        }, 15s);
    };
    // The survey's answer shows as a request at the fake server, while the style and colour picks
    // show as saved preferences.
    const auto attributed = [&] {
        const QList<ReceivedRequest> requests = m_desktop.server->requests();
        return std::any_of(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/me/attribution"; });
    };
    if (!pickUntil(surveyOther, attributed))
        return QStringLiteral("the survey's answer");
    if (!pickUntil(secondStyle, [&] { return m_desktop.preference(QStringLiteral("buddyStyle")) == QStringLiteral("puffPals"); }))
        return QStringLiteral("the style");
    m_desktop.pressReturnOnTheCard(); // Continue
    if (!pickUntil(yellow, [&] { return m_desktop.preference(QStringLiteral("buddyColorHex")) == QStringLiteral("#D39F17"); }))
        return QStringLiteral("the colour");
    // "Give me a home" once the companion has said hi.
    QElapsedTimer pressed;
    if (!waitUntil([&] {
            // Return is pressed again every half second, as a press made before the button is
            // there may do nothing; the log tells when to stop.
            if (!pressed.isValid() || pressed.hasExpired(500)) {
                m_desktop.pressReturnOnTheCard();
                pressed.start();
            }
            return m_run.log().contains(QStringLiteral("Intro finished"));
        }, 30s))
        return QStringLiteral("the intro's end");
    return {};
}

QString FirstRunWalk::walkPermissions()
{
    if (!m_run.waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$")), 30s))
        return QStringLiteral("the permission panel");
    // "Let's start" has the keyboard, and each page after it takes Return.
    if (!waitUntil([&] {
            // Checked before each press, so that once the closing is logged no further Return goes
            // to whatever has the keyboard next.
            if (m_run.log().contains(QStringLiteral("Permission panel closed")))
                return true;
            m_desktop.display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
            QTest::qWait(700);
            return false;
        }, 90s))
        return QStringLiteral("the permission panel's end");
    return {};
}

QString FirstRunWalk::walkTour()
{
    if (!m_run.waitForLine(exactly(QStringLiteral("Tour: Show me panel")), 90s))
        return QStringLiteral("the Show me panel");
    const QString card = QStringLiteral("Velkin tour card");
    if (!clickUntilLogged(QStringLiteral("Velkin tour"), showMeButton, QStringLiteral("Tour: card on step 0")))
        return QStringLiteral("the tour card");
    // The link leads from step 0 straight to step 6, so the steps between are not walked here.
    if (!clickUntilLogged(card, skipLink, QStringLiteral("Tour: step 6")))
        return QStringLiteral("the tour's closing card");
    if (!clickUntilLogged(card, finaleShowMe, QStringLiteral("Tour: finale")))
        return QStringLiteral("the tour's finale");
    if (!m_run.waitForLine(exactly(QStringLiteral("Tour finished")), 60s))
        return QStringLiteral("the tour's end");
    // No more clicks are made from here: home's tour has to reach its end by itself within three
    // minutes.
    if (!m_run.waitForLine(exactly(QStringLiteral("Home tour finished")), 180s))
        return QStringLiteral("the end of home's tour");
    return {};
}

} // namespace velkin
