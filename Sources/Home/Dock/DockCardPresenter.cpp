/*
 * Draws the dock's shown card into a fresh Picture at each refresh() and hands it to publish()
 * together with the previous one. Opacity, scale and wave bars are eased values: aimed at the dock
 * clock's time, then read at now(). Files take a slower path through pileOf(), which keeps its
 * last result until the card names other files or another folder, or the folder watch drops it and
 * refreshes.
 */
#include "Home/Dock/DockCardPresenter.h"

#include "Core/Chats/ChatText.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Notch/WozzleFileLocation.h"
#include "Core/Presence/DockCardRules.h"
#include "Core/Presence/DockCopy.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/Clock.h"
#include "Core/Support/UuidText.h"
#include "Home/Dock/WozzleDockState.h"

#include <algorithm>

namespace velkin {

namespace {

namespace CardFileRoles {
// The roles start above Qt::UserRole to stay clear of Qt's own. QML knows X under the name
// "offset", as the constructor maps it.
enum FileRole { Path = Qt::UserRole + 1, Tooltip, Kind, X, Tilt, Url };
}
namespace CardHistoryRoles {
enum HistoryRole { RowID = Qt::UserRole + 1, Time, Line };
}

QVariant cardFileData(const DockCardPresenter::FileCard& card, int role)
{
    switch (role) {
    case CardFileRoles::Path:
        return card.path;
    case CardFileRoles::Tooltip:
        return card.tooltip;
    case CardFileRoles::Kind:
        return card.kind;
    case CardFileRoles::X:
        return card.x;
    case CardFileRoles::Tilt:
        return card.tilt;
    case CardFileRoles::Url:
        return card.url;
    default:
        return {};
    }
}

QVariant cardHistoryData(const DockCardPresenter::HistoryLine& line, int role)
{
    switch (role) {
    case CardHistoryRoles::RowID:
        return line.rowID;
    case CardHistoryRoles::Time:
        return line.time;
    case CardHistoryRoles::Line:
        return line.line;
    default:
        return {};
    }
}

} // namespace

DockCardPresenter::DockCardPresenter(QObject* parent)
    : FramePresenter(parent)
    , m_files({ { CardFileRoles::Path, "path" }, { CardFileRoles::Tooltip, "tooltip" }, { CardFileRoles::Kind, "kind" }, { CardFileRoles::X, "offset" }, { CardFileRoles::Tilt, "tilt" },
                  { CardFileRoles::Url, "url" } },
          cardFileData)
    , m_history({ { CardHistoryRoles::RowID, "rowID" }, { CardHistoryRoles::Time, "time" }, { CardHistoryRoles::Line, "line" } }, cardHistoryData)
{
    connect(&m_folder, &WozzleFolderWatch::changed, this, [this] {
        // A change on disk leaves the card's folder and file list equal to those remembered, so
        // without this reset pileOf() would return the old pile.
        m_pileRead.reset();
        refresh();
    });
}

DockCardPresenter::~DockCardPresenter() = default;

WozzleDockState* DockCardPresenter::state() const { return m_state; }

void DockCardPresenter::setState(WozzleDockState* state)
{
    if (!follow(m_state, state))
        return;
    // Set before refresh(), so that the first reading of a new dock has a duration of zero and
    // does not fade.
    m_lands = true;
    Q_EMIT stateChanged();
    refresh();
}

void DockCardPresenter::openFile(int index)
{
    // The index comes from QML and is checked against the current rows. The chat is the published
    // one, so a click on a card that is fading out still names that card's chat.
    if (m_state && index >= 0 && index < m_files.rows().size())
        m_state->openFile(m_picture.chatID, m_files.rows()[index].path);
}

QList<DockCardPresenter::FileCard> DockCardPresenter::pileOf(const WozzleDockCard& card)
{
    auto read = std::pair { card.folder, card.files };
    if (m_pileRead == read)
        return m_pile;
    const QString folder = card.folder ? card.folder->toLocalFile() : QString();
    QList<FileCard> kept;
    QStringList paths;
    for (const WozzleFile& file : card.files) {
        // Every path is collected, also one that does not resolve now: the watch gets the whole
        // list, the pile only the files that resolved.
        paths.append(file.path);
        if (const std::optional<QString> path = WozzleFileLocation::resolve(folder, file.path))
            kept.append({ file.path, NotchCopy::fileTooltip(file), int(file.kind), 0, 0, QUrl::fromLocalFile(*path) });
    }
    // Puts the last listed file first, and the resize below then cuts from the back. With files a,
    // b, c and a fan of two places, c and b remain.
    std::reverse(kept.begin(), kept.end());
    const QList<FilePileFan::Card> pile = DockCardRules::pile(int(kept.size()));
    kept.resize(pile.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        kept[i].x = pile[i].x;
        kept[i].tilt = pile[i].tilt;
    }
    m_folder.watch(folder, paths);
    // Remembered only now, because the comparison at the top takes a match to mean that m_pile is
    // already filled.
    m_pileRead = std::move(read);
    m_pile = kept;
    return kept;
}

double DockCardPresenter::seconds(DockMotion::Change change) const
{
    if (m_lands || !m_state)
        return 0;
    return DockMotion::seconds(change, m_state->reduceMotion());
}

void DockCardPresenter::refresh()
{
    const std::optional<WozzleDockCard> card = m_state ? m_state->dock().shownCard() : std::nullopt;
    if (!card) {
        // With no card the remembered reading is dropped, so the next card reads the disk again
        // even if it names the same files.
        m_pileRead.reset();
        m_folder.watch({}, {});
    }
    const QDateTime at = m_state ? m_state->clock().now() : QDateTime();
    m_shown.aim(card ? 1 : 0, at, seconds(DockMotion::Change::Card));
    // Cleared after the aim above, since seconds() returns zero while it is set; left on, no later
    // change would move.
    m_lands = false;
    const double shown = m_shown.value(now());
    if (!card && shown > 0 && m_picture.isShown) {
        // Going: the card keeps what it showed while it fades.
        Picture going = m_picture;
        going.cardOpacity = shown;
        going.cardScale = DockMotion::cardScale(shown);
        going.animationEnd = m_shown.end();
        publish(m_picture, going);
        // Leaves before the models are set, so the files and past results stay with the fading
        // card. Once the opacity reaches zero, a refresh passes this branch and publishes an empty
        // picture. The mood is copied unchanged, so moodChanged is not needed here.
        return;
    }
    Picture picture;
    QList<FileCard> files;
    QList<HistoryLine> history;
    if (card) {
        const WozzleDock& dock = m_state->dock();
        // now() can be invalid, and the mood needs a time, so the dock clock's reading stands in.
        const QDateTime drawnAt = now().isValid() ? now() : at;
        const auto face = std::find_if(
            dock.faces().begin(), dock.faces().end(), [&](const Chat& chat) { return chat.id == card->chatID; });
        const QString draft = dock.drafts().value(card->chatID);
        picture.isShown = true;
        picture.cardOpacity = shown;
        picture.cardScale = DockMotion::cardScale(shown);
        picture.chatID = UuidText::format(card->chatID);
        picture.name = card->name;
        picture.status = WozzleDockModel::toString(card->status);
        picture.accent = QColor(card->look.hairHex());
        picture.hair = card->look.hair();
        picture.hairStyle = int(card->look.style());
        picture.background = card->look.background();
        picture.character = int(card->look.character());
        // A card whose chat is not among the dock's faces gets the idle mood.
        picture.mood = face != dock.faces().end() ? int(dock.mood(*face, drawnAt)) : int(WozzleMood::Idle);
        picture.body = card->body;
        picture.questions = DockCardRules::numberedQuestions(card->questions);
        picture.nextSteps = card->nextSteps;
        picture.canFollowUp = card->canFollowUp;
        picture.isListening = dock.listeningChatID() == card->chatID;
        // The bars ease to each new level; a wave that just began stands at once.
        const auto heights = DockCardRules::waveBarHeights(dock.audioLevel());
        for (size_t i = 0; i < heights.size(); ++i) {
            // m_picture is still the previous picture here, so bars ease only between two
            // listening pictures. They also jump when listening ends.
            if (picture.isListening && m_picture.isListening)
                m_bars[i].aim(heights[i], at, seconds(DockMotion::Change::Wave));
            else
                m_bars[i].land(heights[i]);
            picture.waveBars.append(m_bars[i].value(now()));
        }
        picture.draft = draft;
        // A draft of only spaces and line breaks cannot be sent, yet it is shown as typed.
        picture.canSend = !draft.trimmed().isEmpty();
        picture.replyPlaceholder = DockCopy::replyTo(card->name);
        picture.micTooltip = (picture.isListening ? DockCopy::tapToSend : DockCopy::answerByVoice).toString();
        picture.isHistoryOpen = dock.isHistoryOpen();
        files = pileOf(*card);
        picture.pileWidth = DockCardRules::pileWidth(int(files.size()));
        for (const WozzleHistoryRow& row : dock.shownHistory())
            history.append({ UuidText::format(row.id), ChatText::clockTime(row.finishedAt, m_state->calendar()), row.line });
        picture.hasHistory = !history.isEmpty();
        picture.animationEnd = m_shown.end();
        // The end is that of the slowest motion: if the card settles after 0.2 s and one bar after
        // 0.3 s, the picture moves until 0.3 s.
        for (const EasedValue& bar : m_bars)
            picture.animationEnd = std::max(picture.animationEnd, bar.end());
    }
    // The models are filled before publish(), so whoever reacts to the new picture finds rows that
    // match its hasHistory and pileWidth.
    m_files.setRows(files);
    m_history.setRows(history);
    // Copied first because publish() replaces m_picture, and the comparison after it needs the old
    // mood.
    const int mood = m_picture.mood;
    publish(m_picture, picture);
    if (m_picture.mood != mood)
        Q_EMIT moodChanged();
}

} // namespace velkin
