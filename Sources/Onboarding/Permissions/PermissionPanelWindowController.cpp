/*
 * Puts the permission panel on one screen, builds it again when the screens change, and turns
 * scrim commands into calls on the shared ScrimController. `presentPanel()` remembers the model
 * and the display it was given, so `screensChanged()` can repeat the call with the same arguments.
 * Once `removePanel()` has forgotten the model, a screen change does nothing.
 */
#include "Onboarding/Permissions/PermissionPanelWindowController.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Permissions/PanelLayout.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/ScreenChangeWatcher.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "Onboarding/Permissions/PermissionPanelWindow.h"
#include "Onboarding/Permissions/ScrimController.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkin {

namespace {

// With the primary screen at x 1920, a desktop x of 2000 becomes 80, and a screen to the left of
// the primary gets negative values.
QRectF topLeft(const QRectF& desktop)
{
    return desktop.translated(-DesktopScreens::primaryFrame().topLeft());
}

// The screen of the display asked for, else the first one.
QScreen* chooseScreen(const std::optional<QString>& displayID)
{
    bool isNumber = false;
    // An ID that is missing or not a plain unsigned number leaves `isNumber` false, and the first
    // screen is taken, as it is when `ofDisplay()` finds none.
    const quint32 number = displayID ? displayID->toUInt(&isNumber) : 0;
    if (QScreen* screen = isNumber ? DesktopScreens::ofDisplay(number) : nullptr)
        return screen;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

} // namespace

PermissionPanelWindowController::PermissionPanelWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_screens(std::make_unique<ScreenChangeWatcher>(ScreenChangeWatcher::Geometry::FrameAndWorkArea))
{
    connect(m_screens.get(), &ScreenChangeWatcher::screensChanged, this,
        &PermissionPanelWindowController::screensChanged);
}

PermissionPanelWindowController::~PermissionPanelWindowController() = default;

std::optional<QRectF> PermissionPanelWindowController::presentPanel(
    PermissionPanelModel& model, const std::optional<QString>& displayID)
{
    m_panel.reset();
    m_model = &model;
    // On a rebuild `displayID` refers to `m_displayID` itself, so this assigns the value to
    // itself, which does no harm.
    m_displayID = displayID;
    QScreen* screen = chooseScreen(displayID);
    m_waitsForScreen = !screen;
    if (!screen) {
        qCInfo(Log::panel()).noquote() << QStringLiteral("The permission panel waits for a screen");
        return std::nullopt;
    }
    m_screen = screen;
    // The layout works in global coordinates while Qt wants desktop ones, so the frame is
    // converted there and back. Both conversions use this one primary frame.
    const QRectF primary = DesktopScreens::primaryFrame();
    const QRectF screenFrame = CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primary);
    const QRect frame = CoordinateMapper::desktopFromGlobal(PanelLayout::windowFrame(screenFrame), primary).toRect();

    m_panel = std::make_unique<PermissionPanelWindow>(m_dependencies.engine, model, m_dependencies.clock);
    m_panel->setScreen(screen);
    m_panel->setGeometry(frame);
    m_panel->show();
    WindowStack::raise(*m_panel);
    if (!m_rebuilding) {
        m_panel->requestActivate();
        // The card before the panel goes from under the pointer as it comes.
        X11WindowPlacement::settleKeyboardLeftToNoWindow(*m_panel);
    }
    qCInfo(Log::panel()).noquote() << QStringLiteral("Permission panel at %1,%2 %3x%4")
                                          .arg(frame.x())
                                          .arg(frame.y())
                                          .arg(frame.width())
                                          .arg(frame.height());
    // The flow is told the panel's own frame, not that of the window around it; both are derived
    // from the same screen frame.
    return topLeft(CoordinateMapper::desktopFromGlobal(PanelLayout::panelFrame(screenFrame), primary));
}

void PermissionPanelWindowController::removePanel()
{
    // `m_screen` stays set, so `visibleFrame()` still answers after the panel is gone, until Qt
    // deletes that screen and the QPointer turns null.
    m_panel.reset();
    m_model.clear();
    m_waitsForScreen = false;
    hideTile();
}

std::optional<QRectF> PermissionPanelWindowController::visibleFrame() const
{
    if (!m_screen)
        return std::nullopt;
    return topLeft(QRectF(m_screen->availableGeometry()));
}

void PermissionPanelWindowController::setScrim(const ScrimCommand& command)
{
    ScrimController& scrim = m_dependencies.scrim;
    std::visit(Overloaded {
                   [&](const ScrimCommand::TakeOver&) {
                       // The scrim dims before the takeover is announced, since the announcement
                       // sends the helper away; the other way round, the screens could be undimmed
                       // for a moment.
                       scrim.dim();
                       scrim.announceTakeOver();
                   },
                   [&](const ScrimCommand::TakeOverSpotlighting& c) {
                       // A fade of 0 brings the spotlight up at once, so the dimming is there
                       // before the helper is told to go.
                       scrim.spotlight(c.windowNumber, 0);
                       scrim.announceTakeOver();
                   },
                   [&](const ScrimCommand::Spotlight& c) { scrim.spotlight(c.windowNumber, c.fade); },
                   [&](const ScrimCommand::Dim&) { scrim.dim(); },
                   [&](const ScrimCommand::Remove&) { scrim.remove(); },
                   [&](const ScrimCommand::FadeOut& c) { scrim.fadeOut(c.seconds); },
               },
        command.command);
}

bool PermissionPanelWindowController::isScrimUp() const
{
    return m_dependencies.scrim.isUp();
}

// No list here takes a dragged application (see the class comment).
void PermissionPanelWindowController::showTile(const QRectF&, const QString&) { }

void PermissionPanelWindowController::hideTile() { }

bool PermissionPanelWindowController::holdScrimAcrossQuit()
{
    return m_dependencies.scrim.launchHelper();
}

// The panel follows the new arrangement without taking the keyboard; one
// asked for while there was no screen shows on the first that comes.
void PermissionPanelWindowController::screensChanged()
{
    // A rebuild is due only when a panel is up or still owed. `m_model` is a QPointer, so a model
    // that has been destroyed also ends it here.
    if (!m_model || (!m_panel && !m_waitsForScreen))
        return;
    m_rebuilding = true;
    const std::optional<QRectF> frame = presentPanel(*m_model, m_displayID);
    m_rebuilding = false;
    // With still no screen there is no frame to report; `m_waitsForScreen` is then set again, and
    // the next change makes another try.
    if (frame && onPanelFrameChanged)
        onPanelFrameChanged(*frame);
}

} // namespace velkin
