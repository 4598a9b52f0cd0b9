/*
 * Works out what the home window shows at a given moment and turns drags on its edges into new
 * sizes. Two results are cached: the reveal, which refresh() derives from the clock and the
 * state's open and close times, and the layout, which refreshLayout() derives from the window
 * size, the page and the side panel. Setting the state or a size runs both. A drag keeps its start
 * in the state, so releaseHandle() acts only after dragHandle() has stored one.
 */
#include "Home/Chat/HomeWindowPresenter.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeResize.h"
#include "Core/HomeLayout/HomeRevealCurve.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutReach.h"
#include "Home/NotchState.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace velkin {

namespace {

// Negative when `to` comes before `from`. An invalid moment on either side counts as no time
// passed; 1500 ms gives 1.5.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return from.isValid() && to.isValid() ? from.msecsTo(to) / 1000.0 : 0;
}

// Before the window ever opened, as if it opened long ago.
QDateTime openedAt(const NotchState& state)
{
    // The epoch makes the elapsed time huge, so the opening counts as long finished. An invalid
    // time would give 0 in secondsBetween(), the very start of an opening.
    return state.homeOpenedAt().value_or(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
}

bool hasChat(const NotchState& state, const QUuid& id)
{
    const auto& store = state.store();
    return store && std::ranges::any_of(store->chats(), [&](const Chat& chat) { return chat.id == id; });
}

HomeWindowPresenter::Page pageOf(const NotchState& state)
{
    using Page = HomeWindowPresenter::Page;
    const HomePage page = state.page();
    switch (page.kind()) {
    case HomePage::Kind::Empty:
        return Page::Empty;
    case HomePage::Kind::Chat:
        // The page can name a chat the store doesn't hold, and the empty page then stands in. The
        // id is read unchecked, so a page of kind Chat must carry one.
        return hasChat(state, *page.chatID()) ? Page::Chat : Page::Empty;
    case HomePage::Kind::Settings:
        return state.settingsModel() ? Page::Settings : Page::Blank;
    case HomePage::Kind::Suggestions:
        return state.suggestionsEnabled() ? Page::Suggestions : Page::Empty;
    }
    return Page::Blank;
}

} // namespace

HomeWindowPresenter::HomeWindowPresenter(QObject* parent)
    : FramePresenter(parent)
{
}

NotchState* HomeWindowPresenter::state() const
{
    return m_state;
}

void HomeWindowPresenter::setState(NotchState* state)
{
    // The signals listed announce the values refresh() and refreshLayout() read from the state. A
    // new input to either needs its signal here too, or the window keeps showing the old value
    // until something else refreshes it.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::homeOpenedAtChanged, &NotchState::homeClosingSinceChanged, &NotchState::activityChanged,
              &NotchState::storeChanged, &NotchState::homePageChanged, &NotchState::settingsModelChanged,
              &NotchState::suggestionsPageChanged, &NotchState::isSidePanelExpandedChanged,
              &NotchState::sidePanelToggleChanged },
            [this] {
                refresh();
                refreshLayout();
            }))
        return;
    Q_EMIT stateChanged();
    refresh();
    refreshLayout();
}

void HomeWindowPresenter::setWindowSize(const QSizeF& size)
{
    if (m_windowSize == size)
        return;
    m_windowSize = size;
    Q_EMIT windowSizeChanged();
    refresh();
    refreshLayout();
}

void HomeWindowPresenter::setNeckSize(const QSizeF& size)
{
    if (m_neckSize == size)
        return;
    m_neckSize = size;
    Q_EMIT neckSizeChanged();
    refresh();
    refreshLayout();
}

void HomeWindowPresenter::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
    refresh();
}

QSizeF HomeWindowPresenter::bodySize() const
{
    // With a window 500 high and a neck of 40 the body is 460 high. Before the window has a size,
    // the limit gives 0 instead of -40.
    return { m_windowSize.width(), std::max(m_windowSize.height() - m_neckSize.height(), 0.0) };
}

QRectF HomeWindowPresenter::handle(Edge edge) const
{
    // The cast goes by number, so Edge must list its cases in the same order as HomeResize::Edge.
    return HomeResize::handleFrame(HomeResize::Edge(edge), m_windowSize.width(), bodySize(), m_neckSize.height());
}

void HomeWindowPresenter::dragHandle(Edge edge)
{
    dragHandle(edge, QCursor::pos());
}

void HomeWindowPresenter::dragHandle(Edge edge, const QPointF& screenPoint)
{
    if (!m_state)
        return;
    // The core's pointer moves are y up, like the screen's own coordinates.
    const QPointF pointer(screenPoint.x(), -screenPoint.y());
    // The first move of a drag stores where it began. Later moves measure from that point and not
    // from the previous move, so the size follows the pointer without adding up errors. From
    // screen y 300 to 340 the pointer goes from -300 to -340, a difference of -40 for a pull
    // downwards.
    if (!m_state->homeResizeStart()) {
        m_state->setHomeResizeStart(HomeResizeStart { pointer, bodySize() });
        m_state->setHomeSizeBeforeResize(m_state->homeSize());
    }
    const HomeResizeStart start = *m_state->homeResizeStart();
    m_state->setHomeSize(HomeResize::size(start.size, HomeResize::Edge(edge), pointer - start.point));
}

void HomeWindowPresenter::releaseHandle(Edge edge)
{
    if (!m_state || !m_state->homeResizeStart())
        return;
    // With the start cleared, the next dragHandle() begins a new drag and a second release does
    // nothing.
    m_state->setHomeResizeStart(std::nullopt);
    // The window already follows the dragged size within its limits.
    m_state->commitHomeSize(HomeResize::committed(bodySize(), HomeResize::Edge(edge), m_state->homeSizeBeforeResize()));
}

QString HomeWindowPresenter::closeTooltip() const
{
    QStringList keys;
    // The modifiers' words come first and the letter last: words Ctrl and Alt would give "Close
    // (Ctrl + Alt + A toggles Home)".
    for (const Modifier modifier : ModifierKeys::ordered(ShortcutReach::homeChord))
        keys.append(ModifierKeys::titleWord(modifier));
    keys.append(QStringLiteral("A"));
    return QStringLiteral("Close (%1 toggles Home)").arg(keys.join(QStringLiteral(" + ")));
}

void HomeWindowPresenter::close()
{
    // Only reports the wish to close. The closing reveal begins once the state has a
    // homeClosingSince.
    if (m_state && m_state->callbacks().onClose)
        m_state->callbacks().onClose();
}

void HomeWindowPresenter::resetSize()
{
    if (m_state)
        m_state->commitHomeSize(std::nullopt);
}

void HomeWindowPresenter::enterHandle(Edge edge)
{
    if (!m_state || m_state->homeResizeCursorPushed())
        return;
    const auto shape = [edge] {
        switch (edge) {
        case Edge::Left:
        case Edge::Right:
            return Qt::SizeHorCursor;
        case Edge::Bottom:
            return Qt::SizeVerCursor;
        case Edge::BottomLeft:
            return Qt::SizeBDiagCursor;
        // Leaves the switch for the final return, so every path of the lambda yields a shape.
        case Edge::BottomRight:
            break;
        }
        return Qt::SizeFDiagCursor;
    };
    QGuiApplication::setOverrideCursor(QCursor(shape()));
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. This flag
    // pairs the two calls.
    m_state->setHomeResizeCursorPushed(true);
}

void HomeWindowPresenter::leaveHandle()
{
    if (!m_state || !m_state->homeResizeCursorPushed())
        return;
    QGuiApplication::restoreOverrideCursor();
    m_state->setHomeResizeCursorPushed(false);
}

void HomeWindowPresenter::refresh()
{
    if (!m_state)
        return;
    const QSizeF full = m_windowSize;
    const QDateTime opened = openedAt(*m_state);
    const auto closingSince = m_state->homeClosingSince();
    HomeReveal reveal;
    QDateTime until;
    if (closingSince) {
        // The second time is how long the window had been open when closing began. Opened at 10.0
        // s, closed at 10.1 s and drawn at 10.15 s, it passes 0.05 and 0.1.
        reveal.size = HomeRevealCurve::homeClosingSize(secondsBetween(*closingSince, now()),
            secondsBetween(opened, *closingSince), m_neckSize, full, m_reduceMotion);
        reveal.cornerRadius = HomeLayout::cornerRadius;
        until = closingSince->addMSecs(qint64(HomeTiming::close * 1000));
    } else {
        reveal = HomeRevealCurve::homeOpening(secondsBetween(opened, now()), full, m_reduceMotion);
        until = opened.addMSecs(qint64(HomeTiming::homeOpen * 1000));
    }
    const bool closing = closingSince.has_value();
    // Read before publish() replaces m_reveal, so that the old phase can be compared with the new
    // one below.
    const bool wasClosing = m_reveal.isClosing;
    const bool showedContent = m_reveal.showsContent;
    // The mask radius never exceeds half the height: a height of 20 with a corner radius of 24
    // gives 10.
    publish(m_reveal,
        Reveal {
            .size = reveal.size,
            .maskRadius = std::min(reveal.size.height() / 2, reveal.cornerRadius),
            .isClosing = closing,
            .showsContent = reveal.showsContent && !closing,
            .animationEnd = until,
        });
    // Frames that change only the size or the radius stop here.
    if (m_reveal.isClosing == wasClosing && m_reveal.showsContent == showedContent)
        return;
    Q_EMIT phaseChanged();
    // The listening dot hides while closing.
    if (m_reveal.isClosing != wasClosing)
        Q_EMIT layoutChanged();
}

void HomeWindowPresenter::refreshLayout()
{
    if (!m_state)
        return;
    const bool hasSidePanel = m_state->sidePanelURL().has_value();
    const auto columns
        = HomeLayout::bodyColumns(m_windowSize.width(), hasSidePanel, m_state->isSidePanelExpanded());
    const Page page = pageOf(*m_state);
    // The activity alone; showsListeningDot() also takes the closing phase into account.
    const bool listening = m_state->activity() == BuddyMode::listening();
    // The window size is compared as well because the body and the handles depend on its height,
    // which the columns don't show: going from 800 x 600 to 800 x 700 can leave every column as it
    // was.
    if (columns.sidebar == m_sidebarWidth && columns.page == m_pageWidth && columns.sidePanel == m_sidePanelWidth
        && page == m_page && listening == m_showsListeningDot && m_layoutSize == m_windowSize)
        return;
    // All values are stored before the one signal, so whoever reads them on layoutChanged gets a
    // single consistent layout.
    m_sidebarWidth = columns.sidebar;
    m_pageWidth = columns.page;
    m_sidePanelWidth = columns.sidePanel;
    m_page = page;
    m_showsListeningDot = listening;
    m_layoutSize = m_windowSize;
    Q_EMIT layoutChanged();
}

} // namespace velkin
