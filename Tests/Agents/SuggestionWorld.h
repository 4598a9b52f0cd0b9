/*
 * Builds one set of test doubles and real stores, and hands them out as the dependencies of a
 * suggestion preparer. The stores and the preparer share a single fake clock, so moving it moves
 * time for all of them. Tests change the public fields, then let the preparer read them through
 * its callbacks.
 */
#pragma once

#include "Agents/MorningCycle.h"
#include "Agents/SuggestionPreparer.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/IsoDate.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeSuggestionServer.h"
#include "TestSupport/FakeWozzleDispatching.h"
#include "TestSupport/RunAsync.h"

#include <QTimeZone>

namespace velkin {

// The daily suggestions as the application wires them, over a chat store of
// agent chats, a fake server and dispatcher, in virtual time in Berlin.
class SuggestionWorld {
public:
    class PlainAppNames final : public AppNames {
    public:
        QString name(const QString& slug) const override { return slug; }
        QString slug(QStringView app) const override { return app.toString(); }
        QList<ServerApp> serverApps() const override { return {}; }
    };

    static QDateTime utc(const char* iso) { return *IsoDate::parse(QString::fromUtf8(iso)); }

    // 07:00 in Berlin.
    explicit SuggestionWorld(QDateTime start = utc("2025-03-07T06:00:00Z"))
        : clock(start)
    {
        ensureCoreApplication();
    }

    // The chat count goes into the look, so wozzles added one after another differ: with two chats
    // present, the next one gets 2 as its first look value.
    QUuid addWozzle(const QString& name)
    {
        return chats.createWozzle(
            WozzleProfile { .name = name, .job = QStringLiteral("Helps."),
                .look = WozzleLook(int(chats.chats().size()), WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) },
            true);
    }

    SuggestionCard serverCard(const QString& wozzle, const QString& title)
    {
        return { wozzle, title, QStringLiteral("Body"), QStringLiteral("Task for ") + title, std::nullopt };
    }

    // The two condition callbacks capture this and read the fields on each call, so a test may
    // flip them after building a preparer. The world has to outlive whatever holds these
    // dependencies.
    SuggestionPreparer::Dependencies preparerDependencies()
    {
        return {
            .store = store,
            .chats = chats,
            .server = server,
            .dispatcher = dispatcher,
            .conditions = [this] { return conditions; },
            .homeTourRunning = [this] { return homeTourRunning; },
            .apps = {},
            .researcher = {},
            .appNames = appNames,
            .clock = clock,
            .calendar = [] { return Calendar(QTimeZone("Europe/Berlin")); },
        };
    }

    // Declared ahead of the stores because their initialisers use it, and members are initialised
    // in declaration order.
    FakeClock clock;
    ChatStore chats { { nullptr, clock, clock } };
    SuggestionStore store { { nullptr, clock, clock }, {} };
    std::shared_ptr<FakeSuggestionServer> server = std::make_shared<FakeSuggestionServer>();
    std::shared_ptr<FakeWozzleDispatching> dispatcher = std::make_shared<FakeWozzleDispatching>();
    PlainAppNames appNames;
    SuggestionRules::Conditions conditions { true, true, true };
    bool homeTourRunning = false;
};

} // namespace velkin
