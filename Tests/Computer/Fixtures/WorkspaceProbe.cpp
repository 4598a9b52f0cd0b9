// The desktop workspace in a process of its own: GIO reads the XDG folders
// once per process, so a test that sets folders of its own asks through a
// fresh one. Each request on the command line prints one line:
//   application NAME   "<id>\t<name>" or "none"
//   launch NAME        "pid <pid>", "none" or "error: <why>"
//   open LINK APP      "opened" or "error: <why>"; APP empty for the handler
//   browser            the default browser's id or "none"

#include "Computer/DesktopWorkspace.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using velkin::DesktopWorkspace;
using velkin::runAsync;
using velkin::WorkspaceError;

QString launch(DesktopWorkspace& workspace, const QString& name)
{
    const auto app = workspace.application(name);
    if (!app)
        return QStringLiteral("none");
    try {
        return QStringLiteral("pid %1").arg(runAsync(workspace.launch(*app)));
    } catch (const WorkspaceError& error) {
        return QStringLiteral("error: ") + error.message();
    }
}

QString open(DesktopWorkspace& workspace, const QString& link, const QString& name)
{
    try {
        runAsync(workspace.open(QUrl(link), name.isEmpty() ? std::nullopt : workspace.application(name)));
        return QStringLiteral("opened");
    } catch (const WorkspaceError& error) {
        return QStringLiteral("error: ") + error.message();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    DesktopWorkspace workspace(nullptr);
    QStringList requests = QCoreApplication::arguments().mid(1);
    const auto next = [&requests] { return requests.isEmpty() ? QString() : requests.takeFirst(); };
    while (!requests.isEmpty()) {
        const QString request = next();
        QString answer;
        if (request == u"application") {
            const auto app = workspace.application(next());
            answer = app ? app->bundleID.value_or(QString()) + u'\t' + app->name : QStringLiteral("none");
        } else if (request == u"launch") {
            answer = launch(workspace, next());
        } else if (request == u"open") {
            const QString link = next();
            answer = open(workspace, link, next());
        } else if (request == u"browser") {
            answer = workspace.defaultBrowserBundleID().value_or(QStringLiteral("none"));
        } else {
            std::fprintf(stderr, "unknown request %s\n", qPrintable(request));
            return 2;
        }
        std::fputs((answer + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
