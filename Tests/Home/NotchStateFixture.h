#pragma once

#include "Home/NotchState.h"

#include "Core/Wozzles/WozzleChatFixture.h"
#include "TestSupport/FakeAppActionGating.h"
#include "TestSupport/FakeAttachmentLoading.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeComputerPermissionGating.h"
#include "TestSupport/FakeNotchSettings.h"
#include "TestSupport/FakeNotchSuggestions.h"
#include "TestSupport/FakeRoutineActing.h"
#include "TestSupport/FakeSuggestionActing.h"
#include "TestSupport/FakeTurnSubmitting.h"
#include "TestSupport/FakeWozzleDispatching.h"
#include "TestSupport/RunAsync.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {

// The chats a test starts with; saves nothing.
class PresetChats final : public ChatArchiving {
public:
    QList<Chat> chats;

    QList<Chat> load() override { return chats; }
    void save(const QList<Chat>&) override { }
};

// A model wired to a real chat store and to fakes of every other service, on
// virtual time. The clock is declared first, so that the model goes before
// it and its delayed closes find the model gone.
class NotchStateTest : public ::testing::Test {
protected:
    using Role = ConversationMessage::Role;

    NotchStateTest()
    {
        ensureCoreApplication();
        model.setStore(store);
        model.setSettingsModel(settings);
        model.setSuggestions(suggestions);
        NotchServices& services = model.services();
        services.submitter = submitter;
        services.attachmentLoader = loader;
        services.routines = routines;
        services.wozzleDispatcher = dispatcher;
        services.computerGate = computerGate;
        services.appActionGate = appActionGate;
        services.suggestionActions = suggestionActions;
        model.callbacks().onRefused = [this](HomeRefusal refusal) { refusals.append(refusal); };
    }

    // Replaces the store's chats.
    void load(QList<Chat> chats)
    {
        archive->chats = std::move(chats);
        store->loadFromArchive();
    }

    // The store's chats, with `chat` added, shown on the chat page of an
    // open home panel.
    QUuid show(const Chat& chat)
    {
        QList<Chat> chats = store->chats();
        chats.append(chat);
        load(chats);
        store->setHomeOpen(true);
        model.openChat(chat.id);
        return chat.id;
    }

    // A plain chat of `count` user messages, one a second.
    static Chat longChat(int count)
    {
        QList<ConversationMessage> messages;
        for (int i = 0; i < count; ++i)
            messages.append(fixture::userMessage(QString::number(i), i));
        return fixture::plainChat(messages);
    }

    QDateTime now() const { return clock.now(); }
    void advance(int milliseconds) { clock.advance(std::chrono::milliseconds(milliseconds)); }

    FakeClock clock;
    std::shared_ptr<PresetChats> archive = std::make_shared<PresetChats>();
    std::shared_ptr<ChatStore> store = std::make_shared<ChatStore>(ChatStore::Dependencies { archive, clock, clock });
    std::shared_ptr<FakeNotchSettings> settings = std::make_shared<FakeNotchSettings>();
    std::shared_ptr<FakeNotchSuggestions> suggestions = std::make_shared<FakeNotchSuggestions>();
    std::shared_ptr<FakeTurnSubmitting> submitter = std::make_shared<FakeTurnSubmitting>();
    std::shared_ptr<FakeAttachmentLoading> loader = std::make_shared<FakeAttachmentLoading>();
    std::shared_ptr<FakeRoutineActing> routines = std::make_shared<FakeRoutineActing>();
    std::shared_ptr<FakeWozzleDispatching> dispatcher = std::make_shared<FakeWozzleDispatching>();
    std::shared_ptr<FakeComputerPermissionGating> computerGate = std::make_shared<FakeComputerPermissionGating>();
    std::shared_ptr<FakeAppActionGating> appActionGate = std::make_shared<FakeAppActionGating>();
    std::shared_ptr<FakeSuggestionActing> suggestionActions = std::make_shared<FakeSuggestionActing>();
    int cursorPops = 0;
    QList<HomeRefusal> refusals;
    NotchState model { { clock, clock, [this] { ++cursorPops; } } };
};

} // namespace velkin
