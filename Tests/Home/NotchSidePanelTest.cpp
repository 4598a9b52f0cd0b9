/*
 * Checks which of an agent's files open in the side panel, which go to another application and
 * which are refused, using real files in a temporary folder. The tests call the model's open and
 * reveal methods, then read the panel file stored with the chat and the addresses that the
 * callbacks collected. The rule throughout is that a path has to resolve to an existing file
 * inside the shown agent's folder.
 */
#include "NotchStateFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velkin {
namespace {

using FileKind = WozzleFile::Kind;
using State = WozzleWork::State;

// An agent whose folder holds a PDF and a picture, beside a PDF outside it
// and a link from inside to that outside PDF.
class NotchSidePanelTest : public NotchStateTest {
protected:
    NotchSidePanelTest()
    {
        // The folder has to exist before the loop, because QFile creates a file but not its parent
        // folder.
        QDir(root.path()).mkdir(QStringLiteral("agent"));
        for (const QString& name :
            { QStringLiteral("agent/report.pdf"), QStringLiteral("agent/photo.png"), QStringLiteral("secret.pdf") }) {
            QFile file(root.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        QFile::link(root.filePath(QStringLiteral("secret.pdf")), folder() + QStringLiteral("/link.pdf"));
        model.callbacks().onOpenFile = [this](const QUrl& url) { opened.append(url); };
    }

    QString folder() const { return root.filePath(QStringLiteral("agent")); }
    // The canonical path resolves links and dots, so it is what the model is expected to hand out,
    // even if the temporary folder itself lies behind a link. For link.pdf this gives the address
    // of the outside file, and for a file that does not exist the path is empty.
    QUrl inFolder(const QString& name) const
    {
        return QUrl::fromLocalFile(QFileInfo(folder() + u'/' + name).canonicalFilePath());
    }

    Chat agent(QList<ConversationMessage> messages = {}) const
    {
        WozzleProfile profile = fixture::profile();
        profile.folderPath = folder();
        return fixture::agentChat(std::move(messages), profile);
    }

    // The seconds go to both the work and its message, so that runs can be placed one after
    // another in time.
    ConversationMessage run(QList<WozzleFile> files, qint64 secondsIn)
    {
        WozzleWork work = fixture::work(State::Done, secondsIn);
        work.files = std::move(files);
        return fixture::runMessage(work, {}, secondsIn);
    }

    QTemporaryDir root;
    QList<QUrl> opened;
};

TEST_F(NotchSidePanelTest, APDFOpensInThePanelInItsNormalForm)
{
    const QUuid chat = show(agent());
    // Expanded beforehand, so that the check after opening shows that a newly opened file
    // collapses the panel.
    model.setSidePanelExpanded(true);
    model.openFile(WozzleFile(QStringLiteral("report.pdf"), FileKind::Pdf));
    EXPECT_FALSE(model.isSidePanelExpanded());
    // The chat stores the path relative to the folder, while the address is worked out from it as
    // a full canonical one.
    EXPECT_EQ(store->chat(chat)->sidePanelFile, QStringLiteral("report.pdf"));
    EXPECT_EQ(model.sidePanelURL(), inFolder(QStringLiteral("report.pdf")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NotchSidePanelTest, AnyOtherFileOpensInItsApplication)
{
    const QUuid chat = show(agent());
    model.openFile(WozzleFile(QStringLiteral("photo.png"), FileKind::Image));
    EXPECT_EQ(opened, QList { inFolder(QStringLiteral("photo.png")) });
    EXPECT_FALSE(store->chat(chat)->sidePanelFile);
}

TEST_F(NotchSidePanelTest, FilesOutsideTheAgentsFolderAreNeverOpened)
{
    const QUuid chat = show(agent());
    // The four paths climb out of the folder, name the outside file in full, pass through the link
    // inside, and name a file that does not exist. Each is tried as a PDF, which would go to the
    // panel, and as another kind, which would go to an application.
    for (const QString& path : { QStringLiteral("../secret.pdf"), root.filePath(QStringLiteral("secret.pdf")),
             QStringLiteral("link.pdf"), QStringLiteral("gone.pdf") }) {
        model.openFile(WozzleFile(path, FileKind::Pdf));
        model.openFile(WozzleFile(path, FileKind::Other));
        model.openPeekFile(WozzleFile(path, FileKind::Other), chat);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(store->chat(chat)->sidePanelFile);

    // One stored by an older version is not shown either.
    store->setSidePanelFile(QStringLiteral("../secret.pdf"), chat);
    // The path is checked again when it is read, so a stored value that never went through
    // openFile is held to the same rule.
    EXPECT_FALSE(model.sidePanelURL());
}

// The panel's "Open" and "Show in Folder" buttons pass an address, which a
// view could get wrong: only a file of the shown agent's folder goes on.
TEST_F(NotchSidePanelTest, TheOpenAndRevealButtonsReachOnlyFilesOfTheShownAgentsFolder)
{
    QList<QUrl> revealed;
    model.callbacks().onShowInFileManager = [&](const QUrl& url) { revealed.append(url); };
    // The folder's link appears twice: once resolved to the outside file, and once by its own
    // path, which looks as if it were inside. A web address, an address without a scheme and an
    // empty one are refused as well.
    const QList<QUrl> refused { QUrl::fromLocalFile(root.filePath(QStringLiteral("secret.pdf"))),
        QUrl::fromLocalFile(folder() + QStringLiteral("/../secret.pdf")), inFolder(QStringLiteral("link.pdf")),
        QUrl::fromLocalFile(folder() + QStringLiteral("/link.pdf")), QUrl(QStringLiteral("https://example.com/a.pdf")),
        QUrl(QStringLiteral("report.pdf")), QUrl() };
    // A plain chat is shown first, so even the address of a good file is refused while no agent's
    // folder applies.
    show(fixture::plainChat());
    model.openInDefaultApp(inFolder(QStringLiteral("report.pdf")));
    show(agent());
    for (const QUrl& url : refused) {
        model.openInDefaultApp(url);
        model.showInFileManager(url);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(revealed.isEmpty());

    model.openInDefaultApp(inFolder(QStringLiteral("report.pdf")));
    // The "/./" is removed on the way, so the callback receives the canonical address and not the
    // text passed in.
    model.showInFileManager(QUrl::fromLocalFile(folder() + QStringLiteral("/./photo.png")));
    EXPECT_EQ(opened, QList { inFolder(QStringLiteral("report.pdf")) });
    EXPECT_EQ(revealed, QList { inFolder(QStringLiteral("photo.png")) });
}

TEST_F(NotchSidePanelTest, APlainChatHasNoFilesToOpen)
{
    show(fixture::plainChat());
    model.openFile(WozzleFile(QStringLiteral("report.pdf"), FileKind::Other));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NotchSidePanelTest, APanelWhoseFileWentAwayOffersToReopenTheNewestPDF)
{
    // The newer run, at 60 seconds, has only a picture, so the search goes back to the run at 0
    // seconds. That one lists two PDFs, and the later in its list, report.pdf, is expected.
    const Chat chat = agent({ run({ WozzleFile(QStringLiteral("old.pdf"), FileKind::Pdf),
                                    WozzleFile(QStringLiteral("report.pdf"), FileKind::Pdf) },
                                  0),
        run({ WozzleFile(QStringLiteral("photo.png"), FileKind::Image) }, 60) });
    show(chat);
    store->setSidePanelFile(QStringLiteral("deleted.pdf"), chat.id);
    EXPECT_FALSE(model.sidePanelURL());
    EXPECT_EQ(model.newestPDF(), WozzleFile(QStringLiteral("report.pdf"), FileKind::Pdf));
    EXPECT_FALSE(model.showsSidePanelToggle()) << "before the home tour is finished";
    model.setFinishedHomeTour(true);
    EXPECT_TRUE(model.showsSidePanelToggle());

    // Leaving the chat and opening it again clears the stored name of the missing file, so
    // reopening the panel starts from nothing and picks the newest PDF.
    model.showEmptyState();
    model.openChat(chat.id);
    EXPECT_FALSE(store->chat(chat.id)->sidePanelFile);
    model.reopenSidePanel();
    EXPECT_EQ(store->chat(chat.id)->sidePanelFile, QStringLiteral("report.pdf"));
    EXPECT_FALSE(model.showsSidePanelToggle()) << "the panel shows";

    model.closeSidePanel();
    EXPECT_FALSE(store->chat(chat.id)->sidePanelFile);
    model.showEmptyState();
    // The flag is set while no chat is shown, so that closing has something it could wrongly
    // reset.
    model.setSidePanelExpanded(true);
    model.closeSidePanel();
    EXPECT_TRUE(model.isSidePanelExpanded()) << "no chat, nothing to close";
}

} // namespace
} // namespace velkin
