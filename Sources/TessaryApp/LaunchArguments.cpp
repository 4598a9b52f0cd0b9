/*
 * Sorts the command line into independent optional fields. A print request returns at once with
 * nothing else set, while a snapshot folder and a link can both be found in one pass.
 */
#include "TessaryApp/LaunchArguments.h"

#include "Core/Account/SignInCallback.h"
#include "Core/Support/Text.h"
#include "PDF/PagePrintChild.h"

namespace velkin {

LaunchArguments LaunchArguments::parse(const QStringList& arguments)
{
    LaunchArguments launch;
    const QStringList given = arguments.mid(1);
    // The count must be exact: with a fourth argument this is no print request, and the ordinary
    // search runs.
    if (given.size() == 3 && given.first() == PagePrintChild::option) {
        launch.pagePrint = PagePrint { given.at(1), given.at(2) };
        return launch;
    }
    // Only the first option counts, and whatever follows it is the folder,
    // even when it looks like an option.
    if (const qsizetype option = given.indexOf(snapshotOption); option >= 0 && option + 1 < given.size())
        launch.snapshotFolder = given.at(option + 1);
    const QString prefix = SignInCallback::scheme.toString() + u':';
    for (const QString& argument : given) {
        if (!argument.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (Text::containsControlCharacter(argument))
            launch.refusal = QStringLiteral("The link holds a line break or another control character, so it was not opened.");
        else
            launch.link = argument;
        // The first argument with the scheme decides, even when it is refused; later links are
        // ignored.
        break;
    }
    return launch;
}

} // namespace velkin
