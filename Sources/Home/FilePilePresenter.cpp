/*
 * Lays out a chat's newest files as a small pile of tilted cards and passes hovering and opening
 * on to the state. Refresh rebuilds the cards from the store whenever the state, the chat ID, the
 * store or the hovered file changes. The hovered file is kept in the state and not here: entering
 * a card sets it there, and the state's signal brings it back as the card's hovered role.
 */
#include "Home/FilePilePresenter.h"

#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Notch/WozzleFileLocation.h"
#include "Core/Support/UuidText.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

#include <algorithm>

namespace velkin {

namespace {

enum CardRole { Path = Qt::UserRole + 1, Tooltip, Kind, Url, X, Tilt, Hovered };

QVariant cardData(const FilePilePresenter::Card& card, int role)
{
    switch (role) {
    case Path:
        return card.file.path;
    case Tooltip:
        return NotchCopy::fileTooltip(card.file);
    case Kind:
        return QVariant::fromValue(FilePilePresenter::FileKind(card.file.kind));
    case Url:
        return card.url;
    case X:
        return card.x;
    case Tilt:
        return card.tilt;
    case Hovered:
        return card.isHovered;
    default:
        return {};
    }
}

} // namespace

FilePilePresenter::FilePilePresenter(QObject* parent)
    : QObject(parent)
    , m_cards({ { Path, "path" }, { Tooltip, "tooltip" }, { Kind, "kind" }, { Url, "url" }, { X, "offset" },
                  { Tilt, "tilt" }, { Hovered, "hovered" } },
          cardData)
{
}

FilePilePresenter::~FilePilePresenter() = default;

NotchState* FilePilePresenter::state() const
{
    return m_state;
}

void FilePilePresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::hoveredPeekFileChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void FilePilePresenter::setChatID(const QString& chatID)
{
    if (m_chatID == chatID)
        return;
    m_chatID = chatID;
    Q_EMIT chatIDChanged();
    refresh();
}

void FilePilePresenter::refresh()
{
    const std::optional<QUuid> id = UuidText::parse(m_chatID);
    // A missing state, store, valid ID or chat all end as no chat, which empties the pile and sets
    // the width for zero cards.
    const std::optional<Chat> chat = m_state && m_state->store() && id ? m_state->store()->chat(*id) : std::nullopt;
    QList<Card> cards;
    if (chat && chat->wozzle) {
        const QString folder = chat->wozzle->folderPath;
        QHash<QString, QString> located;
        // The filter accepts files that resolve inside the agent's folder, and it keeps each
        // resolved path so that the card's URL can be made without resolving again.
        QList<WozzleFile> files = PeekContent::newestFiles(*chat, PeekContent::pileLimit, [&](const WozzleFile& file) {
            const std::optional<QString> path = WozzleFileLocation::resolve(folder, file.path);
            if (path)
                located.insert(file.path, *path);
            return path.has_value();
        });
        // The oldest shown file lies at the left and at the bottom.
        std::reverse(files.begin(), files.end());
        // Positions depend on how many files are left, so the pile is computed after filtering.
        // Entry i belongs to file i, counted from the oldest.
        const QList<PeekContent::PileCard> pile = PeekContent::pile(int(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            cards.append({ files[i], QUrl::fromLocalFile(located.value(files[i].path)), pile[i].x, pile[i].tilt,
                m_state->hoveredPeekFile() == files[i].path });
        }
    }
    m_cards.setRows(cards);
    const double width = PeekContent::pileWidth(int(cards.size()));
    // The width comes from the card count, so a hover change gives the same number and sends no
    // signal.
    if (width != m_width) {
        m_width = width;
        Q_EMIT widthChanged();
    }
}

void FilePilePresenter::enterCard(int index)
{
    if (m_state && index >= 0 && index < m_cards.rows().size())
        m_state->setHoveredPeekFile(m_cards.rows()[index].file.path);
}

void FilePilePresenter::leaveCard(int index)
{
    if (!m_state || index < 0 || index >= m_cards.rows().size())
        return;
    // Clears the hover only if this card still holds it. When the pointer moves from card 1 to
    // card 2 and the enter event comes first, the late leave of card 1 must not clear card 2.
    if (m_state->hoveredPeekFile() == m_cards.rows()[index].file.path)
        m_state->setHoveredPeekFile(std::nullopt);
}

void FilePilePresenter::openCard(int index)
{
    const std::optional<QUuid> id = UuidText::parse(m_chatID);
    if (m_state && id && index >= 0 && index < m_cards.rows().size())
        m_state->openPeekFile(m_cards.rows()[index].file, *id);
}

} // namespace velkin
