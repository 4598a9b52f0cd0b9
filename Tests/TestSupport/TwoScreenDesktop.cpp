/*
 * Splits one wide X server into several logical monitors with xrandr, and looks at the windows on
 * it through XWindows. The server starts with the object and the constructor then lays out two
 * monitors; the third is added and removed by name while the tests run.
 */
#include "TestSupport/TwoScreenDesktop.h"

#include "TestSupport/XWindows.h"

using namespace std::chrono_literals;

namespace velkin {

TwoScreenDesktop::TwoScreenDesktop()
    : m_server(QSize(2400, 600))
{
    // A geometry is pixels/millimetres for width and height, then the offset: 800 pixels over 200
    // mm is about 102 dpi. This monitor claims the server's output, "screen", and so replaces the
    // one the server made for it; the others have no output to claim.
    monitor({ QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("800/200x600/150+0+0"),
        QStringLiteral("screen") });
    monitor({ QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("800/200x600/150+800+0"),
        QStringLiteral("none") });
}

QProcessEnvironment TwoScreenDesktop::childEnvironment() const
{
    QProcessEnvironment environment = m_server.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return environment;
}

void TwoScreenDesktop::plugInThirdScreen()
{
    monitor({ QStringLiteral("--setmonitor"), QStringLiteral("third"), QStringLiteral("800/200x600/150+1600+0"),
        QStringLiteral("none") });
}

void TwoScreenDesktop::unplugThirdScreen()
{
    // The name must be the one that plugInThirdScreen() gave.
    monitor({ QStringLiteral("--delmonitor"), QStringLiteral("third") });
}

QStringList TwoScreenDesktop::shownWindows(const QString& title) const
{
    return XWindows::shown(m_server, title);
}

bool TwoScreenDesktop::waitForShownWindows(const QString& title, qsizetype count) const
{
    // Waits for equality, so a window too many keeps it waiting just as one too few does.
    return waitUntil([&] { return shownWindows(title).size() == count; }, 20s);
}

QByteArray TwoScreenDesktop::property(const QString& window, const QString& name) const
{
    return XWindows::properties(m_server, window, { name });
}

void TwoScreenDesktop::monitor(const QStringList& arguments)
{
    m_server.run(QStringLiteral("xrandr"), arguments);
}

} // namespace velkin
