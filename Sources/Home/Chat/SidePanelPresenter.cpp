/*
 * Shows the state's side panel file and hands the panel's buttons back to the state. refresh()
 * copies the file's address into m_url, from which the name, open() and reveal() work. The buttons
 * change nothing here themselves; a new file arrives through sidePanelToggleChanged.
 */
#include "Home/Chat/SidePanelPresenter.h"

#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

#include <QFileInfo>

namespace velkin {

SidePanelPresenter::SidePanelPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* SidePanelPresenter::state() const
{
    return m_state;
}

void SidePanelPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state, { &NotchState::sidePanelToggleChanged }, [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

QString SidePanelPresenter::fileName() const
{
    // An address that isn't a local file gives an empty path, and so an empty name.
    return QFileInfo(m_url.toLocalFile()).fileName();
}

QString SidePanelPresenter::kindLabel()
{
    return QStringLiteral("· PDF");
}

QString SidePanelPresenter::openTip()
{
    return QStringLiteral("Open");
}

QString SidePanelPresenter::revealTip()
{
    return QStringLiteral("Show in Folder");
}

QString SidePanelPresenter::expandTip()
{
    return QStringLiteral("Expand");
}

QString SidePanelPresenter::closeTip()
{
    return QStringLiteral("Close");
}

QString SidePanelPresenter::toggleTip()
{
    return QStringLiteral("Show the PDF");
}

void SidePanelPresenter::open()
{
    if (m_state && !m_url.isEmpty())
        m_state->openInDefaultApp(m_url);
}

void SidePanelPresenter::reveal()
{
    if (m_state && !m_url.isEmpty())
        m_state->showInFileManager(m_url);
}

void SidePanelPresenter::toggleExpanded()
{
    // The flag lives in the state, where the home window's column layout reads it too.
    if (m_state)
        m_state->setSidePanelExpanded(!m_state->isSidePanelExpanded());
}

void SidePanelPresenter::close()
{
    if (m_state)
        m_state->closeSidePanel();
}

void SidePanelPresenter::showNewestPDF()
{
    if (m_state)
        m_state->reopenSidePanel();
}

void SidePanelPresenter::refresh()
{
    // No state and no file both become an empty address, which makes open() and reveal() do
    // nothing.
    const QUrl url = m_state ? m_state->sidePanelURL().value_or(QUrl()) : QUrl();
    // The toggle signal can come without a new file, and views then hear nothing.
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT fileChanged();
}

} // namespace velkin
