/*
 * Draws the dock's column and cards offscreen and saves them as PNG files. `render` fills a sample
 * store, brings docks into the wanted states through their own calls and hands each state to one
 * `Writer`, which makes the QML view, grabs it and paints it over a grey ground. The store is
 * shared by the pictures and changed between them, so the order of the steps in `render` decides
 * what a later picture shows.
 */
#include "Home/Dock/WozzleDockSnapshots.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/Dock/DockCardPresenter.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Kit/HomeSample.h"
#include "Home/Kit/SnapshotClock.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotError.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QPainter>
#include <QQuickItem>
#include <QTimeZone>

#include <cmath>
#include <functional>

namespace velkin::WozzleDockSnapshots {

namespace {

// In points; the painting code works in pixels and multiplies by `scale`, so 24 becomes 48.
constexpr double margin = 24;
constexpr double scale = 2;
const QRectF screen(0, 0, 400, 400);

// The picture files and how they are made.
class Writer {
public:
    Writer(QQmlEngine& engine, const QString& folder, const Clock& clock)
        : m_engine(engine)
        , m_folder(folder)
        , m_frames(clock)
    {
    }

    // The column of `dock`, on its own ground inside the grey margin.
    void writeColumn(const QString& name, WozzleDockState& state)
    {
        // The properties carry plain pointers, which keep neither `state` nor `m_frames` alive:
        // both must outlive the view.
        std::unique_ptr<QQuickItem> item = make(QStringLiteral("WozzleDockColumnView"),
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
                { QStringLiteral("drawsStatically"), true } });
        // The size comes from the dock's layout and not from the view, so the dock needs its
        // screen and agents before this call.
        const QSizeF size = state.dock().layout().columnFrame().size();
        write(name, std::move(item), size, Colors::fromHexOrBlue(u"#2B3A4A"));
    }

    // The card the dock shows, sized to itself, its face idle; the reply
    // row only when it `takesReply`.
    void writeCard(const QString& name, WozzleDockState& state, bool takesReply)
    {
        // Declared before the view that is handed a pointer to it, so it is destroyed later than
        // the view.
        DockCardPresenter card;
        card.setState(&state);
        if (!card.isShown())
            throw SnapshotError(QStringLiteral("The dock showed no card for %1.").arg(name));
        std::unique_ptr<QQuickItem> item = make(QStringLiteral("WozzleDockCardView"),
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
                { QStringLiteral("card"), QVariant::fromValue(&card) },
                { QStringLiteral("mood"), int(WozzleMood::Idle) }, { QStringLiteral("takesReply"), takesReply },
                { QStringLiteral("drawsStatically"), true } });
        // The size the view asks for by itself, read before `write` sets one on it.
        const QSizeF size(item->implicitWidth(), item->implicitHeight());
        write(name, std::move(item), size, std::nullopt);
    }

    QStringList written() const { return m_written; }

private:
    std::unique_ptr<QQuickItem> make(const QString& view, const QVariantMap& properties)
    {
        return Views::make(m_engine, QStringLiteral("Home"), view, properties);
    }

    // The view of `size` points (not always whole) with its margin; the
    // picture is cut to the exact number of pixels.
    void write(const QString& name, std::unique_ptr<QQuickItem> item, const QSizeF& size,
        const std::optional<QColor>& ground)
    {
        // Shifts the view off the corner, so that the grabbed scene has the margin on the left and
        // top too; `scene` adds it twice for both sides.
        item->setPosition({ margin, margin });
        item->setSize(size);
        const QSizeF scene = size + QSizeF(2 * margin, 2 * margin);
        // The grab takes whole points only, so the scene is rounded up and no edge of the view is
        // cut. The transparent background lets the grounds painted below show through.
        QImage view = OffscreenSnapshot::grab(std::move(item),
            { .size = QSize(int(std::ceil(scene.width())), int(std::ceil(scene.height()))),
                .devicePixelRatio = scale,
                .background = Qt::transparent });
        // Rounded from the exact size, not from the grabbed one. A view 100.3 points wide makes a
        // scene of 148.3: it is grabbed at 149 points, or 298 pixels, while the picture is 297
        // pixels wide and drops the last column.
        const QSize pixels(int(std::lround(scene.width() * scale)), int(std::lround(scene.height() * scale)));
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Colors::fromHexOrBlue(u"#4F4F4F"));
        // Painted pixel for pixel.
        view.setDevicePixelRatio(1);
        {
            // The picture still has a ratio of 1 here, so the coordinates are pixels. The block
            // ends the painter before the image is changed and saved.
            QPainter painter(&picture);
            if (ground)
                painter.fillRect(QRectF(margin * scale, margin * scale, size.width() * scale, size.height() * scale),
                    *ground);
            painter.drawImage(QPointF(0, 0), view);
        }
        // Set only after painting: with a ratio of 2 the painter would take the coordinates for
        // points and double them once more.
        picture.setDevicePixelRatio(scale);
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        OffscreenSnapshot::writePNG(picture, path);
        // Reached only when the file was written without an exception.
        m_written.append(path);
    }

    QQmlEngine& m_engine;
    QString m_folder;
    FrameClock m_frames;
    QStringList m_written;
};

// A dock of one agent whose card the pointer opened.
struct OneCard {
    // The state refers to the dock and hands back its `changed` callback when destroyed, so the
    // dock must be declared first.
    WozzleDock dock;
    WozzleDockState state;

    OneCard(const Chat& chat, const Clock& clock)
        : state(dock, clock, Calendar(QTimeZone::utc()))
    {
        // The order counts: the centre of face 0 is read from the layout, which needs the screen
        // and the agent first. Moving the pointer there opens the card.
        dock.setVisibleFrame(screen);
        dock.update({ chat });
        dock.pointerMoved(dock.layout().faceCentre(0), false, clock.now());
    }
};

Chat sampleChat(const ChatStore& store, const QUuid& id)
{
    // Throws instead of returning an empty chat, so a missing sample ends the run and does not
    // yield a picture without its agent.
    if (std::optional<Chat> chat = store.chat(id))
        return *chat;
    throw SnapshotError(QStringLiteral("A sample agent of the dock is missing."));
}

// The message of `chat`'s last run.
QUuid lastRun(const ChatStore& store, const QUuid& chat)
{
    const Chat agent = sampleChat(store, chat);
    // Walks back from the newest message and stops at the first one with `work`; newer messages
    // without it are passed over.
    for (auto message = agent.messages.crbegin(); message != agent.messages.crend(); ++message) {
        if (message->work)
            return message->id;
    }
    throw SnapshotError(QStringLiteral("The sample agent %1 has no run.").arg(agent.wozzle->name));
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    // The clock and the sleeper are passed on by reference, so they are declared before the store
    // and the writer and outlive them.
    SnapshotClock clock;
    SystemSleeper sleeper;
    const std::shared_ptr<ChatStore> store = HomeSample::makeStore(clock, sleeper);
    const HomeSampleAgents agents
        = HomeSample::addWozzles(*store, HomeSample::deliverables(QStringLiteral("dock-snapshots")));
    Writer writer(engine, folder, clock);
    // Only the pictures of a reply give the card a draft, and so its reply
    // row.
    const auto card = [&](const QString& name, const QUuid& agent, bool takesReply,
                          const std::function<void(OneCard&)>& change) {
        // A new dock for each card, filled from the store as it is at this moment. `change` runs
        // once the card is already open, and what it does to the dock does not reach the next
        // picture.
        OneCard shown(sampleChat(*store, agent), clock);
        change(shown);
        writer.writeCard(name, shown.state, takesReply);
    };
    const auto asIs = [](OneCard&) { };

    // Research was docked first, so Shippy's face is on top.
    WozzleDock stack;
    WozzleDockState stackState(stack, clock, Calendar(QTimeZone::utc()));
    stack.setVisibleFrame(screen);
    stack.update({ sampleChat(*store, agents.shippy), sampleChat(*store, agents.research) });
    // No pointer was moved over this dock, so no card is open. The same dock is folded for the
    // last picture.
    writer.writeColumn(QStringLiteral("d1-stack-two"), stackState);

    card(QStringLiteral("d2-card-shippy"), agents.shippy, false, asIs);
    card(QStringLiteral("d3-card-research"), agents.research, false, asIs);
    card(QStringLiteral("d4-card-working"), agents.working, false, asIs);
    card(QStringLiteral("d5-card-history-open"), agents.research, false,
        [](OneCard& shown) { shown.dock.toggleHistory(); });

    // Comes after `d4-card-working`, which shows the same agent: the request stays in the store
    // and would turn that picture into this one.
    store->setComputerPermission(
        ComputerPermission { .state = ComputerPermission::State::Asking, .app = QStringLiteral("Safari") },
        lastRun(*store, agents.working), agents.working);
    card(QStringLiteral("d7-card-needs-you"), agents.working, false, asIs);
    card(QStringLiteral("d-card-reply"), agents.shippy, true,
        [&](OneCard& shown) { shown.dock.typing(QStringLiteral("make it shorter"), agents.shippy); });
    card(QStringLiteral("d-card-listening"), agents.shippy, true, [&](OneCard& shown) {
        shown.dock.setListeningChatID(agents.shippy);
        shown.dock.setAudioLevel(0.6);
    });
    // Changed only after the other pictures of this agent, as the questions stay on its run from
    // here on.
    store->updateWork(lastRun(*store, agents.shippy), agents.shippy, [](WozzleWork& work) {
        work.questions = { QStringLiteral("What's the product called?"), QStringLiteral("Who is the email for?") };
    });
    card(QStringLiteral("d-card-asking"), agents.shippy, true, asIs);

    // A toggle, not a setter: it folds the column because nothing has folded it before.
    stack.togglePill();
    writer.writeColumn(QStringLiteral("d6-stack-collapsed"), stackState);
    // The paths follow the order of drawing, not the numbers in the names: `d6-stack-collapsed`
    // comes last.
    return writer.written();
}

} // namespace velkin::WozzleDockSnapshots
