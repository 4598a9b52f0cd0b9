#pragma once

#include "Core/Chats/Chat.h"
#include "Core/HomeLayout/PeekRow.h"
#include "Core/Notch/SourceAppLook.h"
#include "Core/Presence/WozzleMoodRules.h"
#include "SharedUI/MascotEnums.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

class NotchState;

// The quick peek under the notch: its rows (`rows`: a chat row per pinned
// chat and agent, the suggestions row when shown, the apps row), the
// suggestions row's count and preview, the apps row's icons (`apps`), and
// the intents of its rows: hovering marks the row in the state and shows the
// pointing hand, a click opens what the row stands for through the state.
class QuickPeekPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(QAbstractItemModel* apps READ apps CONSTANT)
    // "+N" when more apps are connected than the row shows; else empty.
    Q_PROPERTY(QString moreApps READ moreApps NOTIFY appsChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY suggestionsChanged)
    Q_PROPERTY(QString suggestionsPreview READ suggestionsPreview NOTIFY suggestionsChanged)
    Q_PROPERTY(QString suggestionsTitle READ suggestionsTitle CONSTANT)
    Q_PROPERTY(QString appsTitle READ appsTitle CONSTANT)
    Q_PROPERTY(QString expandHomeTitle READ expandHomeTitle CONSTANT)
    Q_PROPERTY(QString listName READ listName CONSTANT)
    // The user's own mascot, on the avatars of plain chats.
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY mascotStyleChanged)

public:
    enum class RowKind { Chat, Suggestions, Apps };
    Q_ENUM(RowKind)

    // One row as drawn; the suggestions and apps rows carry only their kind.
    struct Row {
        PeekRow row;
        QString title;
        QString preview;
        bool hasUnread = false;
        std::optional<WozzleLook> look;
        WozzleMood mood = WozzleMood::Idle;
        bool isHovered = false;

        QString key() const;
        bool operator==(const Row&) const = default;
    };

    struct App {
        QString name;
        SourceAppLook look;

        QString key() const { return name; }
        bool operator==(const App&) const = default;
    };

    explicit QuickPeekPresenter(QObject* parent = nullptr);
    ~QuickPeekPresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);

    QAbstractItemModel* rows() { return &m_rows; }
    QAbstractItemModel* apps() { return &m_apps; }
    QString moreApps() const { return m_moreApps; }
    int pendingCount() const { return m_pendingCount; }
    QString suggestionsPreview() const { return m_suggestionsPreview; }
    QString suggestionsTitle() const;
    QString appsTitle() const;
    QString expandHomeTitle() const;
    QString listName() const;
    MascotEnums::Style mascotStyle() const { return m_mascotStyle; }

    // The pointer entered or left the row at that index.
    Q_INVOKABLE void enterRow(int index);
    Q_INVOKABLE void leaveRow(int index);
    Q_INVOKABLE void openRow(int index);
    // Home without another page.
    Q_INVOKABLE void expandHome();

Q_SIGNALS:
    void stateChanged();
    void appsChanged();
    void suggestionsChanged();
    void mascotStyleChanged();

private:
    void refresh();
    std::optional<PeekRow> rowAt(int index) const;

    QPointer<NotchState> m_state;
    RecordListModel<Row> m_rows;
    RecordListModel<App> m_apps;
    QString m_moreApps;
    int m_pendingCount = 0;
    QString m_suggestionsPreview;
    MascotEnums::Style m_mascotStyle = MascotEnums::Style::DreamyCloud;
};

} // namespace velkin
