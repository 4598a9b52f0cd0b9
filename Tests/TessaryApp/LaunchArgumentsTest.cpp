#include "TessaryApp/LaunchArguments.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(LaunchArgumentsTest, TheSnapshotFolderAndTheLinkAreFoundWhereTheyStand)
{
    const auto launch = [](std::initializer_list<const char*> given) {
        QStringList arguments { QStringLiteral("Velkin") };
        for (const char* argument : given)
            arguments.append(QString::fromUtf8(argument));
        return LaunchArguments::parse(arguments);
    };
    const std::optional<QString> none;
    const QString link = QStringLiteral("velkin://signed-in?state=s&ticket=t");
    const QString refusal
        = QStringLiteral("The link holds a line break or another control character, so it was not opened.");
    const struct {
        std::initializer_list<const char*> given;
        LaunchArguments expected;
    } cases[] = {
        { {}, {} },
        // The option as the last argument starts the application.
        { { "--render-intro-snapshots" }, {} },
        { { "--render-intro-snapshots", "/tmp/a" }, { QStringLiteral("/tmp/a"), none } },
        // Only the first option counts, and what follows it is the folder.
        { { "--render-intro-snapshots", "--render-intro-snapshots", "/tmp/b" },
            { QStringLiteral("--render-intro-snapshots"), none } },
        { { "-x", "--render-intro-snapshots", "/tmp/a", "--render-intro-snapshots", "/tmp/b" },
            { QStringLiteral("/tmp/a"), none } },
        // The first link of the scheme, in any letter case, as given.
        { { "velkin://signed-in?state=s&ticket=t", "velkin://other" }, { none, link } },
        { { "notes.txt", "VELKIN:x" }, { none, QStringLiteral("VELKIN:x") } },
        { { "https://velkin.example/" }, {} },
        // A line feed would cut the request to the running copy short and
        // make a second one: such a link stops the launch.
        { { "velkin://signed-in?state=s\nhome", "velkin://other" }, { none, none, refusal } },
        { { "VELKIN:x\x7F" }, { none, none, refusal } },
        // A page printed for the running application: that command line only.
        { { "--print-page", "/f/velkin:x.html", "/f" },
            { none, none, none, LaunchArguments::PagePrint { QStringLiteral("/f/velkin:x.html"), QStringLiteral("/f") } } },
        { { "--print-page", "/f/page.html" }, {} },
        { { "-x", "--print-page", "/f/page.html", "/f" }, {} },
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(launch(given), expected) << (given.size() ? *given.begin() : "(none)");
}

} // namespace
} // namespace velkin
