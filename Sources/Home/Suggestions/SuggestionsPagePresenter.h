#pragma once

#include "Core/Wozzles/WozzleLook.h"
#include "SharedUI/MascotEnums.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

class FrameClock;
class NotchState;

// The suggestions page of the home window: its header, the pager, the
// carousel of the card in view and its two neighbours (`cards`), the
// answers or the open answer field, and the caught-up state. The carousel
// glides to a new card over the frames of the window's clock. Its intents
// act on the state.
class SuggestionsPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_MOC_INCLUDE("SharedUI/FrameClock.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY pageChanged)
    Q_PROPERTY(bool hasCards READ hasCards NOTIFY pageChanged)
    Q_PROPERTY(QString pagerText READ pagerText NOTIFY pageChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY pageChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY pageChanged)
    Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
    // Frames are wanted until then, while the carousel glides.
    Q_PROPERTY(QDateTime slideUntil READ slideUntil NOTIFY slideUntilChanged)

    Q_PROPERTY(QString question READ question CONSTANT)
    Q_PROPERTY(QString noText READ noText CONSTANT)
    Q_PROPERTY(QString adjustText READ adjustText CONSTANT)
    Q_PROPERTY(QString yesText READ yesText CONSTANT)
    Q_PROPERTY(QString caughtUpTitle READ caughtUpTitle CONSTANT)
    Q_PROPERTY(QString caughtUpLine READ caughtUpLine CONSTANT)
    Q_PROPERTY(QString previousName READ previousName CONSTANT)
    Q_PROPERTY(QString nextName READ nextName CONSTANT)
    // The user's own mascot, in the caught-up state.
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY pageChanged)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY pageChanged)

    // The answer field that replaces the buttons after "No" or "Adjust".
    Q_PROPERTY(bool isFieldOpen READ isFieldOpen NOTIFY pageChanged)
    Q_PROPERTY(QString fieldPlaceholder READ fieldPlaceholder NOTIFY pageChanged)
    Q_PROPERTY(QString leaveText READ leaveText NOTIFY pageChanged)
    Q_PROPERTY(QString sendText READ sendText CONSTANT)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY pageChanged)
    // What the capsule shows when it holds no editable field.
    Q_PROPERTY(QString staticFieldText READ staticFieldText NOTIFY pageChanged)
    Q_PROPERTY(bool staticFieldIsPlaceholder READ staticFieldIsPlaceholder NOTIFY pageChanged)
    Q_PROPERTY(bool isEditable READ isEditable NOTIFY pageChanged)
    Q_PROPERTY(bool isRevising READ isRevising NOTIFY pageChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY pageChanged)
    Q_PROPERTY(QString failedText READ failedText NOTIFY pageChanged)
    // The id of the card in view, so that a new card gets a new field.
    Q_PROPERTY(QString currentID READ currentID NOTIFY pageChanged)

public:
    // One card as the carousel draws it.
    struct Card {
        QString id;
        // From the place of the card in view, and as drawn there.
        double x = 0;
        double scale = 1;
        double opacity = 1;
        bool isCurrent = false;
        QString name;
        QString title;
        QString body;
        bool isRevising = false;
        std::optional<WozzleLook> look;
        // The source chip: none, an app, or the web.
        enum class Chip { None, App, Web };
        Chip chip = Chip::None;
        QString chipName;
        QString chipSymbol;
        QString chipTooltip;
        QString chipLink;

        QString key() const { return id; }
        bool operator==(const Card&) const = default;
    };

    explicit SuggestionsPagePresenter(QObject* parent = nullptr);
    ~SuggestionsPagePresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    FrameClock* clock() const;
    void setClock(FrameClock* clock);

    QString title() const;
    const QString& status() const { return m_status; }
    bool hasCards() const { return m_count > 0; }
    QString pagerText() const;
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index < m_count - 1; }
    QAbstractItemModel* cards() { return &m_cards; }
    const QList<Card>& cardRows() const { return m_cards.rows(); }
    const QDateTime& slideUntil() const { return m_slideUntil; }

    QString question() const;
    QString noText() const;
    QString adjustText() const;
    QString yesText() const;
    QString caughtUpTitle() const;
    QString caughtUpLine() const;
    // What a screen reader calls the pager's chevrons.
    static QString previousName();
    static QString nextName();
    MascotEnums::Style mascotStyle() const { return m_mascotStyle; }
    const QString& colorHex() const { return m_colorHex; }

    bool isFieldOpen() const { return m_field.has_value(); }
    QString fieldPlaceholder() const;
    QString leaveText() const;
    QString sendText() const;
    const QString& fieldText() const { return m_fieldText; }
    QString staticFieldText() const;
    bool staticFieldIsPlaceholder() const;
    bool isEditable() const { return !m_isRevising && !m_drawsStatically; }
    bool isRevising() const { return m_isRevising; }
    bool canSend() const;
    QString failedText() const;
    const QString& currentID() const { return m_currentID; }

    Q_INVOKABLE void move(int delta);
    Q_INVOKABLE void show(const QString& cardID);
    Q_INVOKABLE void openNo();
    Q_INVOKABLE void openAdjust();
    Q_INVOKABLE void approve();
    Q_INVOKABLE void leaveField();
    Q_INVOKABLE void send();
    Q_INVOKABLE void setFieldText(const QString& text);
    Q_INVOKABLE void openLink(const QString& link);
    // Whether the cards' mascots have their eyes shut at `now`, blinking on
    // the schedule of `seed` from the opening of home.
    Q_INVOKABLE bool mascotBlinks(int seed, const QDateTime& now) const;

Q_SIGNALS:
    void stateChanged();
    void clockChanged();
    void pageChanged();
    void slideUntilChanged();

private:
    void refresh();
    void place();
    QDateTime now() const;

    QPointer<NotchState> m_state;
    QPointer<FrameClock> m_clock;
    RecordListModel<Card> m_cards;
    QList<Card> m_all;

    QString m_status;
    int m_index = 0;
    int m_count = 0;
    QString m_currentID;
    // The carousel's glide: from where, since when.
    double m_slideFrom = 0;
    std::optional<QDateTime> m_slideStart;
    QDateTime m_slideUntil;

    // 0: the no field, 1: the adjust field.
    std::optional<int> m_field;
    QString m_fieldText;
    bool m_isRevising = false;
    bool m_isFailed = false;
    bool m_drawsStatically = false;
    MascotEnums::Style m_mascotStyle = MascotEnums::Style::DreamyCloud;
    QString m_colorHex;
};

} // namespace velkin
