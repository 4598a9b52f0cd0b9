/*
 * Feeds the two cards over home from the followed state, along two paths. refreshCards handles
 * what changes by event: the rows of keys and whether a deletion is pending. refresh handles what
 * changes with time: the popover's fade, worked out afresh at now() and handed to publish. A
 * change of state runs both, cards first.
 */
#include "Home/Chat/HomeOverlaysPresenter.h"

#include "Core/HomeLayout/HomeTiming.h"
#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"
#include "Home/NotchState.h"

namespace velkin {

namespace {

namespace OverlayRoles {
// Custom roles start above Qt::UserRole, which keeps them apart from Qt's own roles.
enum Role { TitleRole = Qt::UserRole + 1, KindRole, CapsRole, SpokenRole };
}

} // namespace

HomeOverlaysPresenter::HomeOverlaysPresenter(QObject* parent)
    : FramePresenter(parent)
    , m_rows({ { OverlayRoles::TitleRole, "title" }, { OverlayRoles::KindRole, "kind" }, { OverlayRoles::CapsRole, "caps" },
                 { OverlayRoles::SpokenRole, "spoken" } },
          [](const ShortcutsPopoverLine& row, int role) -> QVariant {
              switch (role) {
              case OverlayRoles::TitleRole:
                  return row.title;
              case OverlayRoles::KindRole:
                  return row.kind;
              case OverlayRoles::CapsRole:
                  return row.caps;
              case OverlayRoles::SpokenRole:
                  return row.spoken();
              }
              // A role outside the four gives an invalid QVariant.
              return {};
          })
{
}

NotchState* HomeOverlaysPresenter::state() const
{
    return m_state;
}

void HomeOverlaysPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::settingsModelChanged, &NotchState::isShortcutsOpenChanged,
                &NotchState::deleteQuestionChanged, &NotchState::reduceMotionChanged,
                &NotchState::drawsStaticallyChanged },
            [this] {
                refreshCards();
                refresh();
            }))
        return;
    Q_EMIT stateChanged();
    refreshCards();
    refresh();
}

void HomeOverlaysPresenter::refresh()
{
    // The default Fade is hidden with opacity 0, so without a state the popover is gone at once
    // and does not fade out.
    Fade fade;
    if (m_state) {
        // From the last opening or closing.
        const auto change = m_state->easedChange(m_state->shortcutsToggledAt(), HomeTiming::popoverFade, now());
        // Closing runs the same progress backwards: at progress 0.25 an opening card has opacity
        // 0.25 and a closing one 0.75. A closing card still shows until its opacity reaches 0, and
        // an open one shows even at 0.
        const bool open = m_state->isShortcutsOpen();
        fade.opacity = open ? change.progress : 1 - change.progress;
        fade.shows = open || fade.opacity > 0;
        fade.animationEnd = change.end;
    }
    publish(m_fade, fade);
}

void HomeOverlaysPresenter::refreshCards()
{
    // Worked out before the check for a missing state, so that losing the state also clears a
    // pending deletion and signals it.
    const bool pending = m_state && m_state->pendingDeleteChatID();
    if (pending != m_isDeletePending) {
        m_isDeletePending = pending;
        Q_EMIT isDeletePendingChanged();
    }
    if (!m_state)
        return m_rows.setRows({});
    // Reads m_state unchecked, so it may be called only after the return above. The caps keep the
    // order in which the binding lists its keys.
    const auto row = [&](const QString& title, const QString& kind, ShortcutAction action) {
        QStringList caps;
        for (const Modifier modifier : m_state->binding(action).keys())
            caps.append(ModifierKeys::capLabel(modifier));
        return ShortcutsPopoverLine { title, kind, caps };
    };
    // The kinds are fixed per line, whatever kind of binding it holds.
    m_rows.setRows({
        row(QStringLiteral("Talk"), QStringLiteral("Hold"), ShortcutAction::PushToTalk),
        row(QStringLiteral("Text"), QStringLiteral("Double-tap"), ShortcutAction::TextMode),
        row(QStringLiteral("Dictate"), QStringLiteral("Hold"), ShortcutAction::Dictate),
    });
}

QString HomeOverlaysPresenter::title()
{
    return QStringLiteral("Shortcuts");
}

QString HomeOverlaysPresenter::editLabel()
{
    return QStringLiteral("Edit");
}

QString HomeOverlaysPresenter::cancelLabel()
{
    return QStringLiteral("Cancel");
}

QString HomeOverlaysPresenter::deleteLabel()
{
    return QStringLiteral("Delete");
}

void HomeOverlaysPresenter::edit()
{
    // Without a state the click does nothing.
    if (m_state)
        m_state->openSettings(SettingsPage::Shortcuts);
}

} // namespace velkin
