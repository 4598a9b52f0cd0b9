// The file side panel of an agent chat: a PDF the agent made shows beside
// the chat, any other file opens in its application. Files are named by the
// agent relative to its folder and are only ever opened from inside it.
#include "Home/NotchState.h"

#include "Core/Notch/WozzleFileLocation.h"

namespace velkin {

void NotchState::setSidePanelExpanded(bool expanded)
{
    assign(m_isSidePanelExpanded, expanded, &NotchState::isSidePanelExpandedChanged);
}

std::optional<QString> NotchState::wozzleFilePath(const Chat& chat, const QString& relativePath) const
{
    if (!chat.wozzle)
        return std::nullopt;
    return WozzleFileLocation::resolve(chat.wozzle->folderPath, relativePath);
}

std::optional<QString> NotchState::shownWozzleFile(const QUrl& file) const
{
    const auto chat = currentChat();
    if (!chat || !file.isLocalFile())
        return std::nullopt;
    // An absolute path resolves as itself, and is kept only inside the folder.
    return wozzleFilePath(*chat, file.toLocalFile());
}

void NotchState::openFile(const WozzleFile& file)
{
    const auto chat = currentChat();
    const auto path = chat ? wozzleFilePath(*chat, file.path) : std::nullopt;
    if (!path)
        return;
    if (file.kind != WozzleFile::Kind::Pdf) {
        openResolvedFile(*path);
        return;
    }
    // A newly shown PDF opens in the panel's normal form.
    setSidePanelExpanded(false);
    m_store->setSidePanelFile(file.path, chat->id);
}

std::optional<QUrl> NotchState::sidePanelURL() const
{
    const auto chat = currentChat();
    if (!chat || !chat->sidePanelFile)
        return std::nullopt;
    const auto path = wozzleFilePath(*chat, *chat->sidePanelFile);
    return path ? std::optional(QUrl::fromLocalFile(*path)) : std::nullopt;
}

std::optional<WozzleFile> NotchState::newestPDF() const
{
    const auto chat = currentChat();
    if (!chat)
        return std::nullopt;
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (!message->work)
            continue;
        const QList<WozzleFile>& files = message->work->files;
        const auto pdf = std::find_if(files.crbegin(), files.crend(),
            [](const WozzleFile& file) { return file.kind == WozzleFile::Kind::Pdf; });
        if (pdf != files.crend())
            return *pdf;
    }
    return std::nullopt;
}

void NotchState::noteSidePanelShown()
{
    const bool shows = sidePanelURL().has_value();
    if (shows == m_showsSidePanel)
        return;
    m_showsSidePanel = shows;
    m_sidePanelShownChangedAt = m_dependencies.clock.now();
    Q_EMIT sidePanelShownChanged();
}

bool NotchState::showsSidePanelToggle() const
{
    return showsHomeChrome() && !sidePanelURL() && newestPDF();
}

void NotchState::closeSidePanel()
{
    const auto chat = currentChat();
    if (!chat)
        return;
    setSidePanelExpanded(false);
    m_store->setSidePanelFile(std::nullopt, chat->id);
}

void NotchState::reopenSidePanel()
{
    if (const auto pdf = newestPDF())
        openFile(*pdf);
}

void NotchState::openInDefaultApp(const QUrl& file)
{
    if (const auto path = shownWozzleFile(file))
        openResolvedFile(*path);
}

void NotchState::openResolvedFile(const QString& path)
{
    if (m_callbacks.onOpenFile)
        m_callbacks.onOpenFile(QUrl::fromLocalFile(path));
}

void NotchState::showInFileManager(const QUrl& file)
{
    const auto path = shownWozzleFile(file);
    if (path && m_callbacks.onShowInFileManager)
        m_callbacks.onShowInFileManager(QUrl::fromLocalFile(*path));
}

void NotchState::forgetMissingSidePanelFile()
{
    const auto chat = currentChat();
    if (chat && chat->sidePanelFile && !sidePanelURL())
        m_store->setSidePanelFile(std::nullopt, chat->id);
}

} // namespace velkin
