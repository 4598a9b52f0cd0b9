/*
 * Checks which URLs AgentFolderInterceptor::allows accepts for a page printed for a given folder.
 * Real files and links are laid out first, then a table of URLs is run through the function
 * directly, without printing a page.
 */
#include "AgentFolder.h"

#include "PDF/AgentFolderInterceptor.h"

#include <QFile>
#include <QUrl>

#include <gmock/gmock.h>

namespace velkin {
namespace {

TEST(AgentFolderInterceptorTest, AllowsOnlyTheFolderAndInlineData)
{
    const AgentFolder agent;
    agent.write(agent.path(QStringLiteral("style.css")), "");
    agent.write(agent.outside() + QStringLiteral("/secret.txt"), "");
    // A folder beside the agent's whose name starts with the agent folder's.
    agent.write(agent.root() + QStringLiteral("-sibling/x.css"), "");
    // Both links have paths inside the folder but targets outside it, one a file and one a
    // directory. A check of the spelled path alone would accept them.
    QFile::link(agent.outside() + QStringLiteral("/secret.txt"), agent.path(QStringLiteral("linked.txt")));
    QFile::link(agent.outside(), agent.path(QStringLiteral("away")));

    // A case that names no folder is checked against the agent's root. An empty QString still
    // counts as a value in the optional, so value_or passes it on instead of putting the root in
    // its place.
    const struct {
        QString url;
        bool allowed;
        // The agent folder the page is printed for, when not the agent's.
        std::optional<QString> folder = std::nullopt;
    } cases[] = {
        { QUrl::fromLocalFile(agent.path(QStringLiteral("style.css"))).toString(), true },
        { QUrl::fromLocalFile(agent.root()).toString(), true },
        { QStringLiteral("data:text/plain,hello"), true },
        { QStringLiteral("blob:file:///5b7c1f0e"), true },
        { QUrl::fromLocalFile(agent.outside() + QStringLiteral("/secret.txt")).toString(), false },
        { QUrl::fromLocalFile(agent.path(QStringLiteral("linked.txt"))).toString(), false },
        { QUrl::fromLocalFile(agent.path(QStringLiteral("away/secret.txt"))).toString(), false },
        { QUrl::fromLocalFile(agent.path(QStringLiteral("../outside/secret.txt"))).toString(), false },
        { QUrl::fromLocalFile(agent.root() + QStringLiteral("-sibling/x.css")).toString(), false },
        { QStringLiteral("file://server") + agent.path(QStringLiteral("style.css")), false },
        { QStringLiteral("http://127.0.0.1/picture.png"), false },
        { QStringLiteral("https://example.org/font.woff2"), false },
        { QStringLiteral("ws://127.0.0.1:8080/"), false },
        { QStringLiteral("qrc:/secret"), false },
        // No folder fences in nothing.
        { QUrl::fromLocalFile(agent.path(QStringLiteral("style.css"))).toString(), false, QString() },
        { QUrl::fromLocalFile(agent.outside() + QStringLiteral("/secret.txt")).toString(), false, QString() },
    };
    // One expectation serves the whole table, so the URL and folder are printed to tell which case
    // failed.
    for (const auto& [url, allowed, folder] : cases)
        EXPECT_EQ(AgentFolderInterceptor::allows(QUrl(url), folder.value_or(agent.root())), allowed)
            << url.toStdString() << " in " << folder.value_or(agent.root()).toStdString();
}

} // namespace
} // namespace velkin
