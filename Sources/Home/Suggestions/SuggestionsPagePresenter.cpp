/*
 * Turns the suggestions of a NotchState into what the page shows: card rows for the carousel, and
 * texts and flags kept in members. A change signal of the state runs `refresh`, which reads
 * everything anew, rebuilds the full card list and ends in `place`. A tick of the frame clock runs
 * `place` alone, which works out where the cards stand and gives the visible ones to the model.
 * The intents go the other way: they only call the state, and their effect comes back through its
 * signals. Without a state the page has no cards and the intents do nothing.
 */
#include "Home/Suggestions/SuggestionsPagePresenter.h"

#include "Core/DailySuggestions/SuggestionCopy.h"
#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/HomeLayout/BlinkSchedule.h"
#include "Core/HomeLayout/SuggestionCarousel.h"
#include "Core/HomeLayout/SuggestionsLayout.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Text.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/FrameClock.h"

namespace velkin {

namespace {

using Card = SuggestionsPagePresenter::Card;

namespace SuggestionRoles {
// A new role needs three things: an entry here, a case in `suggestionCardData` and a name in the
// constructor's table.
enum Role {
    ID = Qt::UserRole + 1,
    X,
    Scale,
    Opacity,
    IsCurrent,
    Name,
    Title,
    Body,
    IsRevising,
    HasLook,
    Hair,
    HairStyle,
    Background,
    Character,
    Chip,
    ChipName,
    ChipSymbol,
    ChipTooltip,
    ChipLink,
};
}

QVariant suggestionCardData(const Card& card, int role)
{
    switch (role) {
    case SuggestionRoles::ID:
        return card.id;
    case SuggestionRoles::X:
        return card.x;
    case SuggestionRoles::Scale:
        return card.scale;
    case SuggestionRoles::Opacity:
        return card.opacity;
    case SuggestionRoles::IsCurrent:
        return card.isCurrent;
    case SuggestionRoles::Name:
        return card.name;
    case SuggestionRoles::Title:
        return card.title;
    case SuggestionRoles::Body:
        return card.body;
    case SuggestionRoles::IsRevising:
        return card.isRevising;
    case SuggestionRoles::HasLook:
        return card.look.has_value();
    case SuggestionRoles::Hair:
        return card.look ? card.look->hair() : 0;
    case SuggestionRoles::HairStyle:
        return QVariant::fromValue(MascotEnums::HairStyle(card.look ? card.look->style() : WozzleHairStyle::Bob));
    case SuggestionRoles::Background:
        return card.look ? card.look->background() : 0;
    case SuggestionRoles::Character:
        return QVariant::fromValue(
            MascotEnums::Character(card.look ? card.look->character() : WozzleCharacter::PuffPal));
    case SuggestionRoles::Chip:
        // Goes out as a number in the order of the enum: 0 none, 1 app, 2 web.
        return int(card.chip);
    case SuggestionRoles::ChipName:
        return card.chipName;
    case SuggestionRoles::ChipSymbol:
        return card.chipSymbol;
    case SuggestionRoles::ChipTooltip:
        return card.chipTooltip;
    case SuggestionRoles::ChipLink:
        return card.chipLink;
    default:
        return {};
    }
}

// The chip of a card's source: an app by its name and symbol (a click opens
// its address, when it has one), else the web by the browser that opens it.
void chipOf(Card& card, const PendingSuggestion& pending, const NotchState& state)
{
    // The card keeps its defaults: no chip and empty texts.
    if (!pending.source)
        return;
    const SuggestionSource& source = *pending.source;
    // The cast is there to reach the callbacks from a const state; they are only read and called
    // here.
    const NotchCallbacks& callbacks = const_cast<NotchState&>(state).callbacks();
    // Set before the kind of chip is chosen, as both kinds use it. An app without an address gets
    // an empty link, which `openLink` ignores.
    card.chipLink = source.url ? source.url->toString(QUrl::FullyEncoded) : QString();
    if (source.app) {
        card.chip = Card::Chip::App;
        // Without the callback the app's id stands in for its name.
        card.chipName = callbacks.appName ? callbacks.appName(*source.app) : *source.app;
        const SourceAppLook look = callbacks.sourceAppLook
            ? callbacks.sourceAppLook(*source.app)
            : SourceAppLook { std::nullopt, QStringLiteral("square.grid.2x2") };
        card.chipSymbol = look.symbol;
        card.chipTooltip = SuggestionCopy::sourceTooltip(source.title, source.detail.value_or(QString()));
        return;
    }
    // A source with neither an app nor an address shows no chip.
    if (!source.url)
        return;
    card.chip = Card::Chip::Web;
    // The general word for the web is used in three cases: drawing statically, no callback set, or
    // a callback that knows no browser.
    const std::optional<QString> browser
        = state.drawsStatically() || !callbacks.defaultBrowserName ? std::nullopt : callbacks.defaultBrowserName();
    card.chipName = browser.value_or(SuggestionCopy::web.toString());
    card.chipSymbol = QStringLiteral("globe");
    card.chipTooltip = source.title;
}

} // namespace

// The table pairs each role with the name a QML delegate reads. Some differ from the field
// (`cardID`, `offsetX`, `placeScale`, `placeOpacity`), as `id`, `x`, `scale` and `opacity` already
// mean something on a QML item.
SuggestionsPagePresenter::SuggestionsPagePresenter(QObject* parent)
    : QObject(parent)
    , m_cards({ { SuggestionRoles::ID, "cardID" }, { SuggestionRoles::X, "offsetX" }, { SuggestionRoles::Scale, "placeScale" }, { SuggestionRoles::Opacity, "placeOpacity" }, { SuggestionRoles::IsCurrent, "isCurrent" },
                  { SuggestionRoles::Name, "name" }, { SuggestionRoles::Title, "title" }, { SuggestionRoles::Body, "body" }, { SuggestionRoles::IsRevising, "isRevising" },
                  { SuggestionRoles::HasLook, "hasLook" }, { SuggestionRoles::Hair, "hair" }, { SuggestionRoles::HairStyle, "hairStyle" }, { SuggestionRoles::Background, "background" },
                  { SuggestionRoles::Character, "character" }, { SuggestionRoles::Chip, "chip" }, { SuggestionRoles::ChipName, "chipName" }, { SuggestionRoles::ChipSymbol, "chipSymbol" },
                  { SuggestionRoles::ChipTooltip, "chipTooltip" }, { SuggestionRoles::ChipLink, "chipLink" } },
          suggestionCardData)
{
}

SuggestionsPagePresenter::~SuggestionsPagePresenter() = default;

NotchState* SuggestionsPagePresenter::state() const
{
    return m_state;
}

void SuggestionsPagePresenter::setState(NotchState* state)
{
    // Whatever `refresh` reads from the state needs its change signal in this list, or the page
    // would keep showing the old value.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::suggestionsChanged, &NotchState::suggestionsPageChanged,
                &NotchState::suggestionCardIDChanged, &NotchState::revisingSuggestionIDsChanged,
                &NotchState::failedRevisionIDsChanged, &NotchState::drawsStaticallyChanged,
                &NotchState::buddyStyleChanged, &NotchState::colorHexChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

FrameClock* SuggestionsPagePresenter::clock() const
{
    return m_clock;
}

void SuggestionsPagePresenter::setClock(FrameClock* clock)
{
    if (m_clock == clock)
        return;
    // Without this the former clock would go on calling `place` beside the new one.
    if (m_clock)
        disconnect(m_clock, nullptr, this, nullptr);
    m_clock = clock;
    if (m_clock)
        connect(m_clock, &FrameClock::nowChanged, this, &SuggestionsPagePresenter::place);
    Q_EMIT clockChanged();
    place();
}

// Invalid without a clock. A glide begun then gets an invalid `slideUntil` too.
QDateTime SuggestionsPagePresenter::now() const
{
    return m_clock ? m_clock->now() : QDateTime();
}

// Compares the state with the index and count of the last run to decide on a glide, so these two
// members may be overwritten only after that.
void SuggestionsPagePresenter::refresh()
{
    QList<PendingSuggestion> pending;
    std::optional<QUuid> currentID;
    std::optional<QDateTime> checkedAt;
    if (m_state) {
        pending = m_state->pendingSuggestions();
        if (const auto current = m_state->currentSuggestion())
            currentID = current->id;
        if (m_state->suggestions())
            checkedAt = m_state->suggestions()->checkedAt();
    }
    const auto found = std::find_if(
        pending.cbegin(), pending.cend(), [&](const PendingSuggestion& card) { return card.id == currentID; });
    // The place of the current card among the pending ones, or 0 when it is no longer there. With
    // A, B and C pending and C current this is 2. It is a valid index whenever `pending` is not
    // empty.
    const int index = found == pending.cend() ? 0 : int(found - pending.cbegin());
    // Glides only between two filled pages. The first cards to arrive appear in place, and so does
    // a card that changes while the index stays the same.
    if (index != m_index && m_count > 0 && !pending.isEmpty()) {
        // Glide from wherever the carousel stands now.
        const QDateTime start = now();
        // `m_index` and `m_slideStart` still describe the old glide here. If that one stands at
        // 0.4 between cards 0 and 1, the new one starts from 0.4 and the cards do not jump.
        m_slideFrom = SuggestionCarousel::position(m_slideFrom, m_index, m_slideStart, start);
        m_slideStart = start;
        m_slideUntil = start.isValid() ? start.addMSecs(qint64(SuggestionsLayout::slideSeconds * 1000)) : QDateTime();
        Q_EMIT slideUntilChanged();
    } else if (pending.isEmpty() || m_count == 0) {
        // With no start there is no glide left to time, so an old one cannot run on when cards
        // return.
        m_slideStart.reset();
    }
    m_index = index;
    m_count = int(pending.size());

    // Stays empty until the store has a time of its last check.
    m_status = checkedAt ? SuggestionRules::subtitle(m_count, *checkedAt, Calendar::system()) : QString();
    // Written in the same form as `Card::id`, so the two can be compared as text.
    m_currentID = pending.isEmpty() ? QString() : pending[index].id.toString(QUuid::WithoutBraces);
    m_drawsStatically = m_state && m_state->drawsStatically();
    m_mascotStyle = m_state ? MascotEnums::Style(m_state->buddyStyle()) : MascotEnums::Style::DreamyCloud;
    m_colorHex = m_state ? m_state->colorHex() : QString();
    const auto field = m_state ? m_state->suggestionField() : std::nullopt;
    m_field = field ? std::optional(int(*field)) : std::nullopt;
    m_fieldText = m_state ? m_state->suggestionFieldText() : QString();
    const std::optional<QUuid> cardID = pending.isEmpty() ? std::nullopt : std::optional(pending[index].id);
    // Concerns the card in view only; the loop below asks the same for each card on its own.
    m_isRevising = m_state && cardID && m_state->revisingSuggestionIDs().contains(*cardID);
    m_isFailed = m_state && cardID && m_state->failedRevisionIDs().contains(*cardID);

    // Holds every pending card, still without a place. `place` copies from it on each frame, so
    // the state is not read again while gliding.
    m_all.clear();
    // The state may be used unchecked in this loop, as `pending` is filled only when there is one.
    for (qsizetype position = 0; position < pending.size(); ++position) {
        const PendingSuggestion& item = pending[position];
        Card card { .id = item.id.toString(QUuid::WithoutBraces),
            .name = item.wozzleName,
            .title = item.title,
            .body = item.body,
            .isRevising = m_state->revisingSuggestionIDs().contains(item.id) };
        // A chat that is gone, or that has no wozzle, leaves the look unset.
        if (m_state->store()) {
            if (const auto chat = m_state->store()->chat(item.wozzleChatID); chat && chat->wozzle)
                card.look = chat->wozzle->look;
        }
        chipOf(card, item, *m_state);
        m_all.append(card);
    }
    // Runs before the signal, so that the rows already fit the page when its readers look again.
    place();
    Q_EMIT pageChanged();
}

void SuggestionsPagePresenter::place()
{
    // A card index with a fraction while gliding, such as 0.25 on the way from card 0 to card 1.
    const double position = SuggestionCarousel::position(m_slideFrom, m_index, m_slideStart, now());
    QList<Card> shown;
    for (qsizetype index = 0; index < m_all.size(); ++index) {
        // Places a card by its distance from that position. With three cards at position 1 the
        // distances are -1, 0 and 1; at 0.25 they are -0.25, 0.75 and 1.75. A card that gets no
        // placement is left out of the rows.
        const auto placement = SuggestionCarousel::place(double(index) - position);
        if (!placement)
            continue;
        Card card = m_all[index];
        card.x = placement->x;
        card.scale = placement->scale;
        card.opacity = placement->opacity;
        // Goes by the target of the glide, so the new card is the current one from the first frame
        // on.
        card.isCurrent = index == m_index;
        shown.append(card);
    }
    m_cards.setRows(shown);
}

QString SuggestionsPagePresenter::title() const
{
    return SuggestionCopy::pageTitle.toString();
}

QString SuggestionsPagePresenter::pagerText() const
{
    // The index counts from 0 and the pager from 1: the second of three cards gives 2 and 3.
    return SuggestionCopy::pager(m_index + 1, m_count);
}

QString SuggestionsPagePresenter::question() const
{
    return SuggestionCopy::question.toString();
}

QString SuggestionsPagePresenter::noText() const
{
    return SuggestionCopy::no.toString();
}

QString SuggestionsPagePresenter::adjustText() const
{
    return SuggestionCopy::adjust.toString();
}

QString SuggestionsPagePresenter::yesText() const
{
    return SuggestionCopy::yes.toString();
}

QString SuggestionsPagePresenter::caughtUpTitle() const
{
    return SuggestionCopy::caughtUpTitle.toString();
}

QString SuggestionsPagePresenter::caughtUpLine() const
{
    return SuggestionCopy::caughtUpLine.toString();
}

QString SuggestionsPagePresenter::previousName()
{
    return SuggestionCopy::previous.toString();
}

QString SuggestionsPagePresenter::nextName()
{
    return SuggestionCopy::next.toString();
}

QString SuggestionsPagePresenter::fieldPlaceholder() const
{
    // An unset field never equals the number, so a closed field falls to the text for "No", here
    // and in `leaveText`.
    return (m_field == int(NotchState::SuggestionField::Adjust) ? SuggestionCopy::adjustPlaceholder
                                                                 : SuggestionCopy::noPlaceholder)
        .toString();
}

QString SuggestionsPagePresenter::leaveText() const
{
    return (m_field == int(NotchState::SuggestionField::Adjust) ? SuggestionCopy::cancel : SuggestionCopy::skip)
        .toString();
}

QString SuggestionsPagePresenter::sendText() const
{
    return SuggestionCopy::send.toString();
}

// A running revision comes before the draft, and the draft before the placeholder.
QString SuggestionsPagePresenter::staticFieldText() const
{
    if (m_isRevising)
        return SuggestionCopy::changing.toString();
    return m_fieldText.isEmpty() ? fieldPlaceholder() : m_fieldText;
}

bool SuggestionsPagePresenter::staticFieldIsPlaceholder() const
{
    // Has to hold in just the case where `staticFieldText` gives the placeholder, or a draft would
    // be taken for one.
    return !m_isRevising && m_fieldText.isEmpty();
}

bool SuggestionsPagePresenter::canSend() const
{
    // A draft of blanks and line breaks counts as empty, while "only Reddit" can be sent.
    return !m_isRevising && !Text::trimmedWhitespaceAndNewlines(m_fieldText).isEmpty();
}

QString SuggestionsPagePresenter::failedText() const
{
    // A new attempt hides the failure of the last one while it runs.
    return m_isFailed && !m_isRevising ? SuggestionCopy::revisionFailed.toString() : QString();
}

// Sets no index here: the glide starts when `refresh` finds that the state's current card has
// changed.
void SuggestionsPagePresenter::move(int delta)
{
    if (m_state)
        m_state->moveSuggestion(delta);
}

void SuggestionsPagePresenter::show(const QString& cardID)
{
    // Reads the id without braces, as the rows carry it. Text that is no id becomes a null one.
    if (m_state)
        m_state->showSuggestion(QUuid::fromString(cardID));
}

void SuggestionsPagePresenter::openNo()
{
    if (m_state)
        m_state->openSuggestionField(NotchState::SuggestionField::No);
}

void SuggestionsPagePresenter::openAdjust()
{
    if (m_state)
        m_state->openSuggestionField(NotchState::SuggestionField::Adjust);
}

void SuggestionsPagePresenter::approve()
{
    if (m_state)
        m_state->approveSuggestion(std::nullopt);
}

void SuggestionsPagePresenter::leaveField()
{
    if (m_state)
        m_state->dismissSuggestionField();
}

void SuggestionsPagePresenter::send()
{
    if (m_state)
        m_state->sendSuggestionField();
}

void SuggestionsPagePresenter::setFieldText(const QString& text)
{
    // Passing on only a real change keeps a field that echoes the text it was just given from
    // setting it again in a circle.
    if (m_state && text != m_state->suggestionFieldText())
        m_state->setSuggestionFieldText(text);
}

void SuggestionsPagePresenter::openLink(const QString& link)
{
    if (m_state && !link.isEmpty())
        m_state->openLink(link);
}

bool SuggestionsPagePresenter::mascotBlinks(int seed, const QDateTime& now) const
{
    if (!m_state || !now.isValid())
        return false;
    // Before home has an opening time, `now` stands in for it and the time passed is 0.
    const QDateTime start = m_state->homeOpenedAt().value_or(now);
    // The schedule takes seconds with their fraction: 2500 ms after the opening is 2.5. Dividing
    // by a whole 1000 would cut that to 2 and lose the moments in between.
    return BlinkSchedule::mascot(quint64(seed)).isClosed(start.msecsTo(now) / 1000.0);
}

} // namespace velkin
