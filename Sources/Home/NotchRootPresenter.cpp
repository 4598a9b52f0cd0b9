/*
 * Works out what one display's notch shows from the model and keeps the result for QML. Every
 * followed signal of the state, a new state and a new display all lead to `refresh`, which
 * recomputes everything and announces only what differs from the stored values. Anything newly
 * read in `refresh` therefore needs its change signal in the list that `setState` follows, or the
 * notch would go stale.
 */
#include "Home/NotchRootPresenter.h"

#include "Core/Presence/WozzleNews.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

// `refresh` casts the chosen element straight to the QML enum by number, so both enums must keep
// the same order. This stops the build when the two `Pill` values drift apart.
static_assert(int(NotchRootPresenter::Element::Pill) == int(NotchElement::Pill));

std::optional<quint32> introBarDisplay(const NotchState& state)
{
    return state.introBar() ? std::optional(state.introBar()->displayID) : std::nullopt;
}

} // namespace

NotchRootPresenter::NotchRootPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* NotchRootPresenter::state() const
{
    return m_state;
}

void NotchRootPresenter::setState(NotchState* state)
{
    // A false result means there is nothing to announce. Otherwise `m_state` must already hold the
    // new state, because `refresh` reads it.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::isExpandedChanged, &NotchState::expandedDisplayIDChanged,
              &NotchState::homeClosingDisplayIDChanged, &NotchState::introBarChanged, &NotchState::textBoxChanged,
              &NotchState::textBoxDisplayIDChanged, &NotchState::helloPhaseChanged, &NotchState::helloDisplayIDChanged,
              &NotchState::noticePhaseChanged, &NotchState::noticeDisplayIDChanged, &NotchState::peekDisplayIDChanged,
              &NotchState::isDropTargetChanged, &NotchState::pillStyleChanged, &NotchState::isPillClosingChanged,
              &NotchState::pillChangedAtChanged, &NotchState::newsCountChanged, &NotchState::colorHexChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void NotchRootPresenter::setDisplayID(double displayID)
{
    if (m_displayID == displayID)
        return;
    m_displayID = displayID;
    Q_EMIT displayIDChanged();
    refresh();
}

QString NotchRootPresenter::badgeText() const
{
    return WozzleNews::badgeText(m_newsCount);
}

QString NotchRootPresenter::badgeLabel() const
{
    return WozzleNews::label(m_newsCount);
}

void NotchRootPresenter::refresh()
{
    // Without a state the last values stay as they were.
    if (!m_state)
        return;
    const NotchState& state = *m_state;
    // The property is a double, which holds every 32-bit display number exactly.
    const auto display = quint32(m_displayID);
    const NotchElementInputs inputs {
        .isExpanded = state.isExpanded(),
        .expandedDisplayID = state.expandedDisplayID(),
        .homeClosingDisplayID = state.homeClosingDisplayID(),
        .introBarDisplayID = introBarDisplay(state),
        .isTextBoxShown = !state.textBox().isClosed(),
        .textBoxDisplayID = state.textBoxDisplayID(),
        .isHelloShown = state.isHelloShown(),
        .helloDisplayID = state.helloDisplayID(),
        .isNoticeShown = state.isNoticeShown(),
        .noticeDisplayID = state.noticeDisplayID(),
        .peekDisplayID = state.peekDisplayID(),
        .showsRestingMark = state.showsRestingMark(display),
        .isDropTarget = state.isDropTarget(),
    };
    const auto element = Element(NotchElements::choose(inputs, display));
    // Stored before the signal, so that a handler reads the new element. The badge and the colour
    // are still the previous ones at that moment.
    if (element != m_element) {
        m_element = element;
        Q_EMIT elementChanged();
    }

    const bool showsBadge = state.showsNewsBadge(display);
    const bool showsClosingPill = state.isPillClosing() && state.pillChangedAt().has_value();
    // One signal serves all three values, so they are stored together before it goes out. A new
    // count is announced even while the badge is hidden, since the badge's text and label come
    // from it.
    if (showsBadge != m_showsBadge || state.newsCount() != m_newsCount || showsClosingPill != m_showsClosingPill) {
        m_showsBadge = showsBadge;
        m_newsCount = state.newsCount();
        m_showsClosingPill = showsClosingPill;
        Q_EMIT restingChanged();
    }

    // Compared as a colour, not as text: two spellings that give the same colour cause no signal.
    const QColor color = Colors::fromHexOrBlue(state.colorHex());
    if (color != m_color) {
        m_color = color;
        Q_EMIT colorChanged();
    }
}

} // namespace velkin
