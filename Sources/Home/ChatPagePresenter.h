#pragma once

#include "Home/ChatRow.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/MascotEnums.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The chat page of the chat on screen: its header's picture and title, and
// the scrolling the page reports back, which decides whether the page
// follows the newest message or the user reads further up.
class ChatPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    // The chat on screen; an empty id on any other page.
    Q_PROPERTY(velkin::ChatRow chat READ chat NOTIFY chatChanged)
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY chatChanged)
    Q_PROPERTY(QString titleTooltip READ titleTooltip NOTIFY chatChanged)
    Q_PROPERTY(QString archivedLabel READ archivedLabel CONSTANT)
    Q_PROPERTY(QString unarchiveLabel READ unarchiveLabel CONSTANT)

public:
    explicit ChatPagePresenter(QObject* parent = nullptr);
    ~ChatPagePresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    const ChatRow& chat() const { return m_chat; }
    MascotEnums::Style mascotStyle() const { return m_mascotStyle; }

    QString titleTooltip() const;
    static QString archivedLabel();
    static QString unarchiveLabel();

    // The start of a message too long to lay out at once, or all of it.
    Q_INVOKABLE QString shownText(const QString& text) const;
    // A message's shown text as rich text, its web links underlined in the
    // bubble's link colour.
    Q_INVOKABLE QString richText(const QString& text, bool isUser) const;
    // A link clicked in a message: only the application opens it.
    Q_INVOKABLE void openLink(const QString& link);

    // The title was clicked: a plain chat is renamed in place, an agent's
    // chat opens or closes its profile.
    Q_INVOKABLE void titleClicked();
    Q_INVOKABLE void unarchive();
    // The list scrolled or laid out, `distanceFromBottom` points above its
    // end, with `topMessageID` the first row in view.
    Q_INVOKABLE void scrolled(double distanceFromBottom, const QString& topMessageID);

Q_SIGNALS:
    void stateChanged();
    void chatChanged();

private:
    void refresh();
    std::optional<QUuid> chatID() const;

    QPointer<NotchState> m_state;
    ChatRow m_chat;
    MascotEnums::Style m_mascotStyle = MascotEnums::Style::DreamyCloud;
};

} // namespace velkin
