/*
 * Turns a chat's newest files into a pile of cards for QML and eases each card's lift as the
 * pointer comes and goes. refresh() does the work: it looks up the chat, rebuilds the rows and
 * updates the pile's width. The pointer calls do not touch the rows; they set the hovered file on
 * the shared NotchState, whose signal leads back to refresh(). While a card is moving, setNow()
 * refreshes for each new time until m_liftEnds has passed.
 */
#include "Home/Notch/FilePilePresenter.h"

#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Notch/WozzleFileLocation.h"
#include "Core/Support/UuidText.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/FrameClock.h"

#include <algorithm>

namespace velkin {

namespace {

namespace PileCardRoles {
// Each role needs a case in pileCardData() and a name in the constructor's table; X is named
// "offset" in QML.
enum CardRole { Path = Qt::UserRole + 1, Tooltip, Kind, Url, X, Tilt, Hovered, Lift };
}

QVariant pileCardData(const FilePilePresenter::Card& card, int role)
{
    switch (role) {
    case PileCardRoles::Path:
        return card.file.path;
    case PileCardRoles::Tooltip:
        return NotchCopy::fileTooltip(card.file);
    case PileCardRoles::Kind:
        // The cast carries the value over to the presenter's own enum, so the two kinds must keep
        // matching values.
        return QVariant::fromValue(FilePilePresenter::FileKind(card.file.kind));
    case PileCardRoles::Url:
        return card.url;
    case PileCardRoles::X:
        return card.x;
    case PileCardRoles::Tilt:
        return card.tilt;
    case PileCardRoles::Hovered:
        return card.isHovered;
    case PileCardRoles::Lift:
        return card.lift;
    default:
        return {};
    }
}

} // namespace

FilePilePresenter::FilePilePresenter(QObject* parent)
    : QObject(parent)
    , m_cards({ { PileCardRoles::Path, "path" }, { PileCardRoles::Tooltip, "tooltip" }, { PileCardRoles::Kind, "kind" }, { PileCardRoles::Url, "url" }, { PileCardRoles::X, "offset" },
                  { PileCardRoles::Tilt, "tilt" }, { PileCardRoles::Hovered, "hovered" }, { PileCardRoles::Lift, "lift" } },
          pileCardData)
{
}

FilePilePresenter::~FilePilePresenter() = default;

NotchState* FilePilePresenter::state() const
{
    return m_state;
}

void FilePilePresenter::setState(NotchState* state)
{
    // A false result ends the call with no signal and no refresh. Otherwise the lambda runs on
    // either of the two listed signals.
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

FrameClock* FilePilePresenter::clock() const
{
    return m_clock;
}

void FilePilePresenter::setClock(FrameClock* clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    Q_EMIT clockChanged();
}

void FilePilePresenter::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    // The first frame past the end still draws it.
    const bool wasMoving = m_liftEnds.isValid() && m_now <= m_liftEnds;
    m_now = now;
    Q_EMIT nowChanged();
    if (wasMoving)
        refresh();
}

// Without a recorded start or a valid time the card is at rest, at 1 or 0. Otherwise the time
// since the start is passed in seconds: 150 ms gives 0.15, which a whole-number division would cut
// to 0.
double FilePilePresenter::liftAt(const QString& path, bool hovered) const
{
    const auto start = m_liftStarts.constFind(path);
    if (start == m_liftStarts.cend() || !m_now.isValid())
        return hovered ? 1 : 0;
    return PeekContent::cardLift(start->from, hovered, double(start->at.msecsTo(m_now)) / 1000);
}

void FilePilePresenter::refresh()
{
    const std::optional<QUuid> id = UuidText::parse(m_chatID);
    // If the state, the store or a valid id is missing, there is no chat; the steps below then
    // clear the rows.
    const std::optional<Chat> chat = m_state && m_state->store() && id ? m_state->store()->chat(*id) : std::nullopt;
    QList<Card> cards;
    if (chat && chat->wozzle) {
        const QString folder = chat->wozzle->folderPath;
        QHash<QString, QString> located;
        // The filter also records each resolved path under the file's own path, for the card's URL
        // below.
        QList<WozzleFile> files = PeekContent::newestFiles(*chat, PeekContent::pileLimit, [&](const WozzleFile& file) {
            const std::optional<QString> path = WozzleFileLocation::resolve(folder, file.path);
            if (path)
                located.insert(file.path, *path);
            return path.has_value();
        });
        // The oldest shown file lies at the left and at the bottom.
        std::reverse(files.begin(), files.end());
        // Asked for after the reversal, so places and files share an index: newest-first C, B, A
        // becomes A, B, C, and pile[0] belongs to A.
        const QList<PeekContent::PileCard> pile = PeekContent::pile(int(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString& path = files[i].path;
            const bool hovered = m_state->hoveredPeekFile() == path;
            const auto shown = std::find_if(m_cards.rows().cbegin(), m_cards.rows().cend(),
                [&](const Card& card) { return card.file.path == path; });
            // The pointer came or went: the card eases on from where it is.
            if (shown != m_cards.rows().cend() && shown->isHovered != hovered && m_clock) {
                m_clock->tick();
                // Starting from the lift last shown avoids a jump: a card turned back at 0.4 eases
                // from 0.4, not from 1.
                m_liftStarts.insert(path, { m_clock->now(), shown->lift });
                const QDateTime ends = m_clock->now().addMSecs(qint64(PeekContent::cardHoverSeconds * 1000));
                // The end only moves later, so a second card's motion is not cut short by the
                // first one's end.
                if (ends > m_liftEnds) {
                    m_liftEnds = ends;
                    Q_EMIT liftEndsChanged();
                }
            }
            cards.append({ files[i], QUrl::fromLocalFile(located.value(path)), pile[i].x, pile[i].tilt, hovered,
                liftAt(path, hovered) });
        }
    }
    // Must follow the loop, which reads the old rows to find each card's last hover and lift.
    m_cards.setRows(cards);
    // Cards that left the pile have no motion to finish.
    m_liftStarts.removeIf([&](const auto& start) {
        return std::none_of(cards.cbegin(), cards.cend(), [&](const Card& card) { return card.file.path == start.key(); });
    });
    const double width = PeekContent::pileWidth(int(cards.size()));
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

// Clears the hover only if it is still this card's. If entering B is reported before leaving A, B
// stays hovered.
void FilePilePresenter::leaveCard(int index)
{
    if (!m_state || index < 0 || index >= m_cards.rows().size())
        return;
    if (m_state->hoveredPeekFile() == m_cards.rows()[index].file.path)
        m_state->setHoveredPeekFile(std::nullopt);
}

// The index is checked against the current rows, so a stale or negative one does nothing, as does
// a chat ID that is not a UUID.
void FilePilePresenter::openCard(int index)
{
    const std::optional<QUuid> id = UuidText::parse(m_chatID);
    if (m_state && id && index >= 0 && index < m_cards.rows().size())
        m_state->openPeekFile(m_cards.rows()[index].file, *id);
}

} // namespace velkin
