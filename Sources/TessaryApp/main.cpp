#include "Audio/MediaBackend.h"
#include "Core/Support/BundleIdentity.h"
#include "Core/Support/ProcessHeap.h"
#include "Desktop/DisplayPlatform.h"
#include "PDF/PagePrintChild.h"
#include "SharedUI/ViewModules.h"
#include "TessaryApp/AppDelegate.h"
#include "TessaryApp/LaunchArguments.h"
#include "TessaryApp/SingleInstance.h"
#include "TessaryApp/SnapshotMode.h"

#include <QApplication>
#include <QQuickWindow>
#include <QTimer>

#include <csignal>

int main(int argc, char** argv)
{
    using namespace velkin;
    ProcessHeap::configure();
    // A write to a display server that has just died (libxcb writes with
    // writev) would end the process at once by SIGPIPE, before Qt hears of
    // the broken connection and the display's loss saves what is unsaved:
    // the write fails instead, and Qt's own check follows.
    std::signal(SIGPIPE, SIG_IGN);
    // Before any multimedia object: speech needs the FFmpeg back end.
    MediaBackend::select();

    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const LaunchArguments launch = LaunchArguments::parse(arguments);
    if (launch.snapshotFolder)
        return SnapshotMode::run(argc, argv, *launch.snapshotFolder);
    if (launch.pagePrint)
        return PagePrintChild::run(argc, argv, launch.pagePrint->page, launch.pagePrint->folder);
    if (launch.refusal) {
        qCritical().noquote() << *launch.refusal;
        return 1;
    }
    if (const std::optional<QString> refusal = DisplayPlatform::chooseX11()) {
        qCritical().noquote() << *refusal;
        return 1;
    }

    // The views paint with QPainter, as their tests and snapshots draw them;
    // the software scene graph repaints only what changed and keeps no
    // graphics context or shader compiler per window: under Mesa's software
    // OpenGL the program at rest held 20 MiB less this way, and an agent's
    // working face cost half the CPU. QT_QUICK_BACKEND still picks another.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Nothing of ours draws with OpenGL, and Qt Multimedia, told so, turns
    // the intro video's frames into pictures on the processor: otherwise its
    // first frame makes an OpenGL context (Mesa's software one, with its
    // shader compiler) that the process keeps to its end, some 20 MiB held
    // after the video is gone. Widgets (the tray's menus) draw as before.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // Our own windows are on the accessibility bus from the start, even when
    // the permission set-up switches the bus on only later: Qt reads the
    // bus's state once, as the application starts.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // A window's frame is drawn as soon as the events at hand are handled,
    // not 5 ms later: each frame of the companion following the pointer
    // otherwise costs one more wake-up, 0.6 % of a core in all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication application(argc, argv);
    DisplayPlatform::keepToThisProcess();
    QGuiApplication::setDesktopFileName(BundleIdentity::bundleIdentifier());
    QApplication::setQuitOnLastWindowClosed(false);

    const InstanceMessage request = launch.link ? InstanceMessage { InstanceMessage::OpenLink { *launch.link } }
                                                : InstanceMessage { InstanceMessage::OpenHome {} };
    SingleInstance::Claim claim = SingleInstance::claim(SingleInstance::standardFolder(), request);
    if (!claim.instance)
        return claim.delivered ? 0 : 1;

    AppDelegate delegate(std::move(claim.instance), launch.link);
    QTimer::singleShot(0, &delegate, &AppDelegate::didFinishLaunching);
    return application.exec();
}
