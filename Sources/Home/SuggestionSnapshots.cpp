/*
 * Renders the suggestions row and page to PNG files by taking one NotchState through a short
 * session over sample chats and cards. Each picture shows what the steps before it left behind, so
 * the calls at the end of render() must keep their order. The clock is fixed and the state draws
 * statically, which keeps time and motion from changing the pictures. The paths are returned in
 * the order of writing.
 */
#include "Home/SuggestionSnapshots.h"

#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/HomeLayout/SuggestionsLayout.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/NotchState.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

namespace velkin::SuggestionSnapshots {

namespace {

constexpr double margin = 24;
constexpr QSizeF column { 720, 560 };

// A fixed moment in UTC, so the result does not depend on the machine's time zone or on the day of
// the run.
QDateTime drawnAt()
{
    return QDateTime(QDate(2026, 9, 24), QTime(9, 15), Qt::UTC);
}

// Each card gets a new random id, so ids differ between runs; the steps in render() rely on the
// cards' order instead.
Suggestion card(const QUuid& chatID, const QString& name, QString title, QString body,
    std::optional<SuggestionSource> source)
{
    return { .id = QUuid::createUuid(),
        .wozzleChatID = chatID,
        .wozzleName = name,
        .title = std::move(title),
        .body = std::move(body),
        .task = QStringLiteral("Do it."),
        .source = std::move(source) };
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    // Locals are destroyed in reverse order, so the clock, frame clock and sleeper outlast the
    // state built on them further down.
    const FixedClock clock(drawnAt());
    FrameClock frames(clock);
    SystemSleeper sleeper;

    auto chats = std::make_shared<ChatStore>(ChatStore::Dependencies { nullptr, clock, sleeper });
    const QUuid scout = chats->createWozzle({ .name = QStringLiteral("Skill Scout"),
                                                .job = QStringLiteral("Finds skills."),
                                                .look = WozzleLook(2, WozzleHairStyle::Buns, 2, WozzleCharacter::PuffPal) },
        true);
    const QUuid radar = chats->createWozzle({ .name = QStringLiteral("Daily Radar"),
                                                .job = QStringLiteral("Watches the news."),
                                                .look = WozzleLook(0, WozzleHairStyle::Bob, 1, WozzleCharacter::DreamyCloud) },
        true);
    auto store = std::make_shared<SuggestionStore>(SuggestionStore::Dependencies { nullptr, clock, sleeper },
        SuggestionStore::Config {});
    // The chats had to be made first, because each card carries its chat's id. The three cards
    // cover a source with all its details, a source without the optional ones and no source at
    // all.
    store->replaceBatch({
        card(scout, QStringLiteral("Skill Scout"), QStringLiteral("Answer Sam about the quarterly numbers"),
            QStringLiteral("Sam asked twice this week. I can draft a reply with the figures from your sheet."),
            SuggestionSource { QStringLiteral("Quarterly numbers"), QUrl(QStringLiteral("https://mail.example.com/1")),
                QStringLiteral("gmail"), QStringLiteral("From Sam") }),
        card(radar, QStringLiteral("Daily Radar"), QStringLiteral("Sum up the launch coverage"),
            QStringLiteral("Three articles covered the launch overnight; I can sum them up before your stand-up."),
            SuggestionSource { QStringLiteral("Launch coverage"), QUrl(QStringLiteral("https://news.example.com/a")),
                std::nullopt, std::nullopt }),
        card(scout, QStringLiteral("Skill Scout"), QStringLiteral("Tidy the downloads folder"),
            QStringLiteral("It holds 214 files, most of them installers you used once."), std::nullopt),
    });

    NotchState state({ clock, sleeper, nullptr });
    state.setStore(chats);
    state.setSuggestions(store);
    state.setColorHex(QStringLiteral("#D39F17"));
    state.setDrawsStatically(true);

    QStringList written;
    // The properties are taken by value because the shared state and clock are added to them for
    // each view.
    const auto write = [&](const QString& name, const QString& view, QVariantMap properties, const QSizeF& size) {
        properties.insert(QStringLiteral("state"), QVariant::fromValue(&state));
        properties.insert(QStringLiteral("clock"), QVariant::fromValue(&frames));
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Home"), view, properties);
        item->setPosition({ margin, margin });
        item->setSize(size);
        // The page's 720 by 560 column becomes a scene of 768 by 608 with 24 on every side.
        const SnapshotScene scene { .size = (size + QSizeF(2 * margin, 2 * margin)).toSize(),
            .devicePixelRatio = 2,
            .background = Colors::fromHexOrBlue(u"#1A1A1A") };
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        // Grabbing takes over the item, so it must not be used after this line.
        OffscreenSnapshot::writePNG(OffscreenSnapshot::grab(std::move(item), scene), path);
        written.append(path);
    };
    const auto row = [&](const QString& name) {
        write(name, QStringLiteral("SuggestionsRow"), {}, SuggestionsLayout::rowSize);
    };
    // The column's size is given twice, as properties the view reads and as the size of the item
    // itself.
    const auto page = [&](const QString& name) {
        write(name, QStringLiteral("SuggestionsPage"),
            { { QStringLiteral("columnWidth"), column.width() }, { QStringLiteral("columnHeight"), column.height() } },
            column);
    };

    // Drawn before openSuggestions(), which marks the batch as seen; later pictures can no longer
    // show the unseen row.
    row(QStringLiteral("h-suggestions-row-unseen"));
    state.openSuggestions();
    row(QStringLiteral("h-suggestions-row-open"));
    page(QStringLiteral("h-suggestions-page"));
    // Opening put the first card in view, so a delta of 1 goes from position 0 to 1, the second
    // card.
    state.moveSuggestion(1);
    page(QStringLiteral("h-suggestions-page-second"));
    // The field must be open before its text is set, since setSuggestionFieldText() drops text
    // when no field is open.
    state.openSuggestionField(NotchState::SuggestionField::No);
    state.setSuggestionFieldText(QStringLiteral("Not this week"));
    page(QStringLiteral("h-suggestions-decline-field"));
    state.dismissSuggestionField();
    // The loop runs over the list returned before the first answer, so answering cards does not
    // disturb it. Each remaining card gets a no without a reason, which empties the page for the
    // last picture.
    for (const PendingSuggestion& waiting : state.pendingSuggestions())
        store->answer(waiting.id, SuggestionAnswer { SuggestionAnswer::No { clock.now(), std::nullopt } });
    page(QStringLiteral("h-suggestions-caught-up"));
    return written;
}

} // namespace velkin::SuggestionSnapshots
