#pragma once

#include "Core/Contracts/MorningHello.h"
#include "Core/Wozzles/WozzleLook.h"
#include "Home/Notch/NotchCardPresenter.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QString>

namespace velkin {

// The morning greeting under the notch: the card's reveal, its words and
// the faces of the agents with ideas (roles `hair`, `hairStyle`,
// `background`, `character`, as WozzleFace takes them).
class MorningHelloPresenter : public NotchCardPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasHello READ hasHello NOTIFY contentChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY contentChanged)
    Q_PROPERTY(QString line READ line NOTIFY contentChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY contentChanged)
    Q_PROPERTY(QString showMeText READ showMeText CONSTANT)
    Q_PROPERTY(QString dismissText READ dismissText CONSTANT)
    Q_PROPERTY(QAbstractItemModel* faces READ faces CONSTANT)

public:
    explicit MorningHelloPresenter(QObject* parent = nullptr);

    bool hasHello() const { return m_hello.has_value(); }
    QString greeting() const { return m_hello ? m_hello->greeting : QString(); }
    QString line() const { return m_hello ? m_hello->line : QString(); }
    QString preview() const { return m_hello ? m_hello->preview : QString(); }
    QString showMeText() const;
    QString dismissText() const;
    QAbstractItemModel* faces() { return &m_faces; }

protected:
    NotchPhase phase(const NotchState& state) const override;
    QSizeF fullSize(const NotchState& state, const NotchViewGeometry& geometry) const override;
    QList<NotchStateLink::Signal> followed() const override;
    void refreshContent(const NotchState& state) override;

private:
    // A greeting may show two agents of one look: faces are told apart by
    // their place.
    struct Face {
        int place = 0;
        WozzleLook look;

        QString key() const { return QString::number(place); }
        bool operator==(const Face&) const = default;
    };

    std::optional<MorningHello> m_hello;
    RecordListModel<Face> m_faces;
};

} // namespace velkin
