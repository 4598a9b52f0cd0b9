#pragma once

#include "Core/Wozzles/WozzleFile.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class FrameClock;
class NotchState;

// The newest files of an agent's chat in its quick-peek row, as a fanned
// pile of cards (`cards`: roles `path`, `tooltip`, `kind`, `url`, `offset`,
// `tilt`, `hovered`, `lift`), oldest at the left. Only files that still lie
// inside the agent's folder count. Hovering marks the card in the state; the
// card's `lift` eases towards it at `now` (dated by `clock`) until
// `liftEnds`. A click opens the file through the state.
class FilePilePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_MOC_INCLUDE("SharedUI/FrameClock.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString chatID READ chatID WRITE setChatID NOTIFY chatIDChanged)
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(QDateTime liftEnds READ liftEnds NOTIFY liftEndsChanged)
    Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
    Q_PROPERTY(double width READ width NOTIFY widthChanged)

public:
    enum class FileKind { Web, Pdf, Image, Other };
    Q_ENUM(FileKind)

    struct Card {
        WozzleFile file;
        QUrl url;
        double x = 0;
        double tilt = 0;
        bool isHovered = false;
        double lift = 0;

        QString key() const { return file.path; }
        bool operator==(const Card&) const = default;
    };

    explicit FilePilePresenter(QObject* parent = nullptr);
    ~FilePilePresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    const QString& chatID() const { return m_chatID; }
    void setChatID(const QString& chatID);
    FrameClock* clock() const;
    void setClock(FrameClock* clock);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    const QDateTime& liftEnds() const { return m_liftEnds; }

    QAbstractItemModel* cards() { return &m_cards; }
    double width() const { return m_width; }

    Q_INVOKABLE void enterCard(int index);
    Q_INVOKABLE void leaveCard(int index);
    Q_INVOKABLE void openCard(int index);

Q_SIGNALS:
    void stateChanged();
    void chatIDChanged();
    void clockChanged();
    void nowChanged();
    void liftEndsChanged();
    void widthChanged();

private:
    // Where a card's lift was when the pointer last came or went.
    struct LiftStart {
        QDateTime at;
        double from = 0;
    };

    void refresh();
    double liftAt(const QString& path, bool hovered) const;

    QPointer<NotchState> m_state;
    QString m_chatID;
    QPointer<FrameClock> m_clock;
    QDateTime m_now;
    QDateTime m_liftEnds;
    QHash<QString, LiftStart> m_liftStarts;
    RecordListModel<Card> m_cards;
    double m_width = 0;
};

} // namespace velkin
