#pragma once

#include "Core/Chats/HomePage.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/MascotEnums.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

class NotchState;

// The home sidebar: the blinking logo, the words of its controls, and the
// intents of its buttons and chat rows, which name chats by their id as
// text. While it follows a state it clears a search that hides a chat the
// user went to.
class HomeSidebarPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // The user's mascot, on the rows of plain chats.
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY mascotStyleChanged)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString newChatTip READ newChatTip CONSTANT)
    Q_PROPERTY(QString appsLabel READ appsLabel CONSTANT)
    Q_PROPERTY(QString shortcutsTip READ shortcutsTip CONSTANT)
    Q_PROPERTY(QString settingsTip READ settingsTip CONSTANT)
    Q_PROPERTY(QString quitTip READ quitTip CONSTANT)
    Q_PROPERTY(QString unarchiveLabel READ unarchiveLabel CONSTANT)
    Q_PROPERTY(QString chatsName READ chatsName CONSTANT)

public:
    explicit HomeSidebarPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    MascotEnums::Style mascotStyle() const { return m_mascotStyle; }

    static QString searchPrompt();
    static QString newChatTip();
    static QString appsLabel();
    static QString shortcutsTip();
    static QString settingsTip();
    static QString quitTip();
    static QString unarchiveLabel();
    // What a screen reader calls a row's Unarchive: by its chat, since an
    // archived chat open has its page's Unarchive beside it.
    Q_INVOKABLE static QString unarchiveName(const QString& title);
    // What a screen reader calls the chat list.
    static QString chatsName();

    // The logo's eye is shut at `now`: it blinks by the same pattern after
    // each opening of home, counted from that opening.
    Q_INVOKABLE bool isLogoFlat(const QDateTime& now) const;
    // The logo: a new chat, even during the home tour.
    Q_INVOKABLE void logoClicked();
    // The plus button: a new chat, except during the home tour.
    Q_INVOKABLE void newChatClicked();
    Q_INVOKABLE void openApps();
    Q_INVOKABLE void openSettings();
    // A chat opened from its row of that title, which a screen reader is
    // told of.
    Q_INVOKABLE void openChat(const QString& chatID, const QString& title);
    // The pointer entered or left a chat's row. Leaving clears the hovered
    // chat only while it is still that row's, so that a quick move from one
    // row to the next keeps the next.
    Q_INVOKABLE void hoverChat(const QString& chatID, bool entered);
    Q_INVOKABLE void unarchive(const QString& chatID);

    // What a screen reader reads of a chat row after its title: the time it
    // shows (empty where it shows none), then its preview.
    Q_INVOKABLE QString rowDescription(const QString& time, const QString& preview) const;
    // The context menu of a chat row, in its order.
    Q_INVOKABLE QStringList menu(bool isArchived, bool isPinned, bool hasUnread) const;
    // The item at `index` of that menu was chosen; a screen reader is told
    // what it did where nothing else says it.
    Q_INVOKABLE void chooseFromMenu(const QString& chatID, bool isArchived, bool isPinned, bool hasUnread, int index);

    // A row arriving: its opacity and how far above its place it is drawn at
    // `now`, counted from the chat's creation.
    Q_INVOKABLE double arrivalOpacity(const QDateTime& createdAt, const QDateTime& now) const;
    Q_INVOKABLE double arrivalOffset(const QDateTime& createdAt, const QDateTime& now) const;
    // When a row created at `createdAt` is at rest.
    Q_INVOKABLE QDateTime arrivalEnds(const QDateTime& createdAt) const;

Q_SIGNALS:
    void stateChanged();
    void reduceMotionChanged();
    void mascotStyleChanged();
    // Words for a screen reader, of a change made away from the keyboard.
    void noted(const QString& words);

private:
    void refresh();
    void pageMayHaveChanged();
    static std::optional<QUuid> idOf(const QString& chatID);
    double elapsed(const QDateTime& createdAt, const QDateTime& now) const;

    QPointer<NotchState> m_state;
    bool m_reduceMotion = false;
    std::optional<HomePage> m_page;
    MascotEnums::Style m_mascotStyle = MascotEnums::Style::DreamyCloud;
};

} // namespace velkin
