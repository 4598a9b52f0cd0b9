/*
 * Turns the notch state into what the quick peek draws, and the pointer's moves over it back into
 * calls on that state. Signals of the followed state lead to one refresh, which rebuilds rows and
 * apps from scratch and announces the single texts and numbers just when they differ. Pointer
 * calls name a row by index, which is looked up in the rows as last refreshed. The hovered row and
 * the cursor flag live in the state, not here, so hovering comes back through the same refresh.
 */
#include "Home/Notch/QuickPeekPresenter.h"

#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Presence/WozzleRowText.h"
#include "Core/Support/UuidText.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

#include <QCursor>
#include <QGuiApplication>

namespace velkin {

namespace {

namespace PeekRowRoles {
// Each role needs its name in the constructor's table and its case in rowData; without the case
// the model would hand out an empty QVariant.
enum RowRole {
    Kind = Qt::UserRole + 1,
    ChatID,
    Title,
    Preview,
    HasUnread,
    IsWozzle,
    Hair,
    HairStyle,
    Background,
    Character,
    Mood,
    Hovered,
};
}

namespace PeekAppRoles {
enum AppRole { Name = Qt::UserRole + 1, Logo, Symbol };
}

// The glyph of an app when nobody says how to draw it.
const QString fallbackAppSymbol = QStringLiteral("square.grid.2x2");

// Apps leaves the switch for the last return, so that a value is returned on every path.
QuickPeekPresenter::RowKind kindOf(const PeekRow& row)
{
    switch (row.kind()) {
    case PeekRow::Kind::Chat:
        return QuickPeekPresenter::RowKind::Chat;
    case PeekRow::Kind::Suggestions:
        return QuickPeekPresenter::RowKind::Suggestions;
    case PeekRow::Kind::Apps:
        break;
    }
    return QuickPeekPresenter::RowKind::Apps;
}

// The kind's number followed by the chat's id. Rows without a chat share the null id and are told
// apart by the kind alone. Title, unread mark and hover are left out, so a row keeps its key while
// these change.
QString keyOf(const PeekRow& row)
{
    return QString::number(int(row.kind())) + UuidText::format(row.chatID().value_or(QUuid()));
}

// A row without a look still answers the drawing roles with a value of the right type: 0 for hair
// and background, Bob and PuffPal for the enums. IsWozzle tells whether those values mean
// anything.
QVariant rowData(const QuickPeekPresenter::Row& row, int role)
{
    switch (role) {
    case PeekRowRoles::Kind:
        return QVariant::fromValue(kindOf(row.row));
    case PeekRowRoles::ChatID:
        return row.row.chatID() ? UuidText::format(*row.row.chatID()) : QString();
    case PeekRowRoles::Title:
        return row.title;
    case PeekRowRoles::Preview:
        return row.preview;
    case PeekRowRoles::HasUnread:
        return row.hasUnread;
    case PeekRowRoles::IsWozzle:
        return row.look.has_value();
    case PeekRowRoles::Hair:
        return row.look ? row.look->hair() : 0;
    case PeekRowRoles::HairStyle:
        return QVariant::fromValue(row.look ? MascotEnums::HairStyle(row.look->style()) : MascotEnums::HairStyle::Bob);
    case PeekRowRoles::Background:
        return row.look ? row.look->background() : 0;
    case PeekRowRoles::Character:
        return QVariant::fromValue(
            row.look ? MascotEnums::Character(row.look->character()) : MascotEnums::Character::PuffPal);
    case PeekRowRoles::Mood:
        return QVariant::fromValue(MascotEnums::Mood(row.mood));
    case PeekRowRoles::Hovered:
        return row.isHovered;
    default:
        return {};
    }
}

QVariant appData(const QuickPeekPresenter::App& app, int role)
{
    switch (role) {
    case PeekAppRoles::Name:
        return app.name;
    case PeekAppRoles::Logo:
        return app.look.logo.value_or(QUrl());
    case PeekAppRoles::Symbol:
        return app.look.symbol;
    default:
        return {};
    }
}

} // namespace

QString QuickPeekPresenter::Row::key() const
{
    return keyOf(row);
}

QuickPeekPresenter::QuickPeekPresenter(QObject* parent)
    : QObject(parent)
    , m_rows({ { PeekRowRoles::Kind, "kind" }, { PeekRowRoles::ChatID, "chatID" }, { PeekRowRoles::Title, "title" }, { PeekRowRoles::Preview, "preview" }, { PeekRowRoles::HasUnread, "hasUnread" },
                 { PeekRowRoles::IsWozzle, "isWozzle" }, { PeekRowRoles::Hair, "hair" }, { PeekRowRoles::HairStyle, "hairStyle" }, { PeekRowRoles::Background, "background" },
                 { PeekRowRoles::Character, "character" }, { PeekRowRoles::Mood, "mood" }, { PeekRowRoles::Hovered, "hovered" } },
          rowData)
    , m_apps({ { PeekAppRoles::Name, "name" }, { PeekAppRoles::Logo, "logo" }, { PeekAppRoles::Symbol, "symbol" } }, appData)
{
}

QuickPeekPresenter::~QuickPeekPresenter() = default;

NotchState* QuickPeekPresenter::state() const
{
    return m_state;
}

void QuickPeekPresenter::setState(NotchState* state)
{
    // Whatever refresh reads from the state must have its change signal in this list, or the peek
    // keeps showing the old value until another signal comes.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::peekRowsChanged, &NotchState::hoveredPeekRowChanged,
              &NotchState::suggestionsPageChanged, &NotchState::chatActivityChanged,
              &NotchState::speakingWozzleChatIDChanged, &NotchState::peekDisplayIDChanged,
              &NotchState::buddyStyleChanged, &NotchState::connectedAppsChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

QString QuickPeekPresenter::suggestionsTitle() const
{
    return NotchCopy::suggestions();
}

QString QuickPeekPresenter::appsTitle() const
{
    return NotchCopy::apps();
}

QString QuickPeekPresenter::expandHomeTitle() const
{
    return NotchCopy::expandHome();
}

QString QuickPeekPresenter::listName() const
{
    return NotchCopy::peekName();
}

void QuickPeekPresenter::refresh()
{
    if (!m_state)
        return;
    const NotchState& state = *m_state;
    QList<Row> rows;
    for (const PeekRow& peekRow : state.peekRows()) {
        // With no row hovered the optional is empty and equals no row, so isHovered is false
        // throughout.
        Row row { .row = peekRow, .isHovered = state.hoveredPeekRow() == peekRow };
        if (const auto id = peekRow.chatID()) {
            // A chat the store no longer has is left out whole.
            const std::optional<Chat> chat = state.store() ? state.store()->chat(*id) : std::nullopt;
            if (!chat)
                continue;
            row.title = chat->title();
            row.preview = WozzleRowText::preview(*chat);
            row.hasUnread = chat->hasUnread;
            // A plain chat keeps the defaults: no look, and the Idle mood.
            if (chat->wozzle) {
                row.look = chat->wozzle->look;
                row.mood = state.mood(*chat);
            }
        }
        rows.append(row);
    }
    m_rows.setRows(rows);

    QStringList titles;
    for (const PendingSuggestion& pending : state.pendingSuggestions())
        titles.append(pending.title);
    const QString preview = SuggestionRules::rowPreview(titles);
    // Count and preview share one signal, so a change of either sends it. Both fields are set
    // first, as bindings read them again while the signal is being sent.
    if (titles.size() != m_pendingCount || preview != m_suggestionsPreview) {
        m_pendingCount = int(titles.size());
        m_suggestionsPreview = preview;
        Q_EMIT suggestionsChanged();
    }

    const auto style = MascotEnums::Style(state.buddyStyle());
    if (style != m_mascotStyle) {
        m_mascotStyle = style;
        Q_EMIT mascotStyleChanged();
    }

    const NotchCallbacks& callbacks = m_state->callbacks();
    // Both callbacks may be unset: without peekApps the list is empty, and without sourceAppLook
    // each app gets the fallback glyph.
    const QStringList names = callbacks.peekApps ? callbacks.peekApps() : QStringList();
    QList<App> apps;
    for (const QString& name : names.mid(0, PeekContent::appsShown)) {
        apps.append({ name,
            callbacks.sourceAppLook ? callbacks.sourceAppLook(name) : SourceAppLook { std::nullopt, fallbackAppSymbol } });
    }
    m_apps.setRows(apps);
    // Counted from all the names, not from the shortened list above, which never holds more than
    // appsShown.
    const std::optional<int> overflow = PeekContent::appsOverflow(int(names.size()));
    const QString more = overflow ? NotchCopy::moreApps(*overflow) : QString();
    if (more != m_moreApps) {
        m_moreApps = more;
        Q_EMIT appsChanged();
    }
}

std::optional<PeekRow> QuickPeekPresenter::rowAt(int index) const
{
    // An index from outside the current rows gives nothing, and the three callers then return
    // without touching the state.
    if (index < 0 || index >= m_rows.rows().size())
        return std::nullopt;
    return m_rows.rows()[index].row;
}

void QuickPeekPresenter::enterRow(int index)
{
    const std::optional<PeekRow> row = rowAt(index);
    if (!m_state || !row)
        return;
    // The row is a copy made by rowAt, so it stays valid even if this change sets off a refresh
    // that replaces the rows.
    m_state->setHoveredPeekRow(*row);
    // Qt stacks override cursors, and each one set needs its own restore. The flag keeps it to one
    // however many rows are entered in turn.
    if (!m_state->peekCursorPushed()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        m_state->setPeekCursorPushed(true);
    }
}

// Works whichever comes first, the leaving of the old row or the entering of the new. If B is
// entered before A is left, the hovered row is already B, so leaving A clears nothing and the hand
// stays; leaving B then clears the mark and restores the cursor.
void QuickPeekPresenter::leaveRow(int index)
{
    const std::optional<PeekRow> row = rowAt(index);
    if (!m_state || !row)
        return;
    if (m_state->hoveredPeekRow() == row)
        m_state->setHoveredPeekRow(std::nullopt);
    // Moving straight to another row keeps the one cursor it pushed.
    if (!m_state->hoveredPeekRow() && m_state->peekCursorPushed()) {
        QGuiApplication::restoreOverrideCursor();
        m_state->setPeekCursorPushed(false);
    }
}

void QuickPeekPresenter::openRow(int index)
{
    const std::optional<PeekRow> row = rowAt(index);
    if (!m_state || !row)
        return;
    switch (row->kind()) {
    case PeekRow::Kind::Chat:
        // Relies on each row of kind Chat having an id; the optional is read unchecked.
        m_state->openFromPeek(PeekTarget::chat(*row->chatID()));
        break;
    case PeekRow::Kind::Suggestions:
        m_state->openFromPeek(PeekTarget::suggestions());
        break;
    case PeekRow::Kind::Apps:
        m_state->openFromPeek(PeekTarget::apps());
        break;
    }
}

void QuickPeekPresenter::expandHome()
{
    // Needs no row, so only the state is checked.
    if (m_state)
        m_state->openFromPeek(PeekTarget::home());
}

} // namespace velkin
