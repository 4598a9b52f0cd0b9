/*
 * Reads the hand-off from the command line, settles the display platform, claims the helper's bus
 * name and then runs the holder until it quits. The platform has to be chosen before
 * QGuiApplication exists, because Qt loads its platform plugin there. The exit status is 2 for
 * unusable arguments, 1 for a refused platform and 0 when another copy runs.
 */
#include "Core/Permissions/ScrimHandoff.h"
#include "Core/Support/Log.h"
#include "Core/Support/SystemClock.h"
#include "Desktop/DisplayPlatform.h"
#include "TessaryScrim/ScrimHolder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QGuiApplication>

using namespace velkin;

namespace {

// Another copy already holds the screens when it owns the helper's name.
bool anotherCopyRuns(const QDBusConnection& bus)
{
    if (!bus.isConnected()) {
        qCWarning(Log::general) << "No session bus: other copies and the hand-off cannot be heard.";
        return false;
    }
    // Without queueing, a taken name is reported at once, and this process does not inherit it
    // later.
    const auto registered = bus.interface()->registerService(ScrimHandoff::helperBundleID(),
        QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // A failed call counts as no other copy, so the dimming goes ahead.
    return registered.isValid() && registered.value() != QDBusConnectionInterface::ServiceRegistered;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    // Decoded by hand, as QCoreApplication::arguments() needs an application object.
    for (int index = 1; index < argc; ++index)
        arguments.append(QFile::decodeName(argv[index]));
    const auto handoff = ScrimHandoff::fromArguments(arguments);
    if (!handoff)
        return 2;

    // The panes are stacked and clicks heard through X11.
    if (const std::optional<QString> refusal = DisplayPlatform::chooseX11()) {
        qCritical().noquote() << *refusal;
        return 1;
    }
    QGuiApplication application(argc, argv);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (anotherCopyRuns(bus))
        return 0;

    const SystemClock clock;
    ScrimHolder holder({
        .handoff = *handoff,
        .clock = clock,
        .bus = bus,
        .quit = [] { QCoreApplication::exit(0); },
    });
    holder.start();
    return application.exec();
}
