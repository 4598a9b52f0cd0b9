/*
 * Passes what the views ask for on to the dock and turns the dock's one `changed` callback into a
 * Qt signal. The calls return no result: what they change in the dock comes back through that
 * callback. The keyboard calls also emit signals of their own, since the focus belongs to the
 * windows and not to the dock.
 */
#include "Home/Dock/WozzleDockState.h"

#include "Core/Notch/WozzleFileLocation.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/Log.h"
#include "Core/Support/UuidText.h"

#include <QUrl>

#include <algorithm>
#include <utility>

namespace velkin {

namespace {

// Runs `act` before returning or not at all, so callers may capture their arguments by reference.
template <typename Act> void withID(const QString& text, Act act)
{
    if (const std::optional<QUuid> id = UuidText::parse(text))
        act(*id);
}

} // namespace

WozzleDockState::WozzleDockState(WozzleDock& dock, const Clock& clock, Calendar calendar, QObject* parent)
    : QObject(parent)
    , m_dock(dock)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
{
    // The lambda reads the member when it is called, so it finds the callback that this same
    // statement stores. The earlier observer, if there is one, runs first, and listeners to the
    // signal see the dock after it has acted.
    m_earlierObserver = std::exchange(m_dock.changed, [this] {
        if (m_earlierObserver)
            m_earlierObserver();
        Q_EMIT changed();
    });
}

// Puts back what the constructor found and drops a callback set since then, so states stacked on
// one dock must end in reverse order.
WozzleDockState::~WozzleDockState() { m_dock.changed = std::move(m_earlierObserver); }

bool WozzleDockState::isCollapsed() const { return m_dock.isCollapsed(); }

bool WozzleDockState::isLocked() const { return m_dock.isLocked(); }

void WozzleDockState::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    // The dock does not know this setting, so its callback will not announce it.
    Q_EMIT changed();
}

void WozzleDockState::togglePill() { m_dock.togglePill(); }

void WozzleDockState::openCard(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.openCard(id); });
}

void WozzleDockState::openCardByKeys(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) {
        m_dock.openCard(id);
        // The dock may decline to open the card; the keyboard moves only if this agent's card is
        // the one showing.
        if (m_dock.shownChatID() == id)
            Q_EMIT keyboardToCard();
    });
}

void WozzleDockState::closeCardByKeys(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.closeCard(id); });
    // Outside `withID`, so the keyboard leaves the card even when the id does not parse. The card
    // is closed first.
    Q_EMIT keyboardToFace(chatID);
}

void WozzleDockState::leaveByKeys() { Q_EMIT keyboardLeft(); }

void WozzleDockState::toggleHistory() { m_dock.toggleHistory(); }

void WozzleDockState::typing(const QString& text, const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.typing(text, id); });
}

void WozzleDockState::sendDraft(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.sendDraft(id); });
}

void WozzleDockState::micTapped(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.micTapped(id); });
}

void WozzleDockState::escape(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.escape(id); });
}

void WozzleDockState::dismiss(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.dismiss(id); });
}

void WozzleDockState::send(const QString& text, const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.send(text, id); });
}

void WozzleDockState::showMe(const QString& chatID)
{
    withID(chatID, [&](const QUuid& id) { m_dock.showMe(id); });
}

void WozzleDockState::openFile(const QString& chatID, const QString& path)
{
    withID(chatID, [&](const QUuid& id) {
        const QList<Chat>& faces = m_dock.faces();
        const auto chat = std::find_if(faces.begin(), faces.end(), [&](const Chat& face) { return face.id == id; });
        // Three cases end without a file: the agent is not among the docked faces, the chat has no
        // `wozzle`, or the path does not resolve within the folder.
        const std::optional<QString> file = chat != faces.end() && chat->wozzle
            ? WozzleFileLocation::resolve(chat->wozzle->folderPath, path)
            : std::nullopt;
        if (!file) {
            qCWarning(Log::panel()).noquote()
                << QStringLiteral("Not opening an agent's file: it is missing or outside the agent's folder");
            return;
        }
        // Opens the resolved path, not the text that came from the view.
        m_dock.openFile(QUrl::fromLocalFile(*file));
    });
}

} // namespace velkin
