#pragma once

#include "Home/Chat/ChatListModel.h"
#include "Home/Chat/ChatMessagesModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The two lists of a home window over its notch state: the sidebar's chats
// and the messages of the chat on screen. The window that shows home makes
// one and hands it to its views.
class HomeLists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notch window makes the home lists over its notch state.")
    Q_PROPERTY(velkin::ChatListModel* chats READ chats CONSTANT)
    Q_PROPERTY(velkin::ChatMessagesModel* messages READ messages CONSTANT)

public:
    struct Dependencies {
        NotchState& state;
        // The lists' times and dividers are written against it.
        const Clock& clock;
        Calendar calendar;
    };

    explicit HomeLists(const Dependencies& dependencies, QObject* parent = nullptr);

    ChatListModel* chats() { return &m_chats; }
    ChatMessagesModel* messages() { return &m_messages; }

private:
    ChatListModel m_chats;
    ChatMessagesModel m_messages;
};

} // namespace velkin
