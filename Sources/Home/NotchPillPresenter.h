#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// What the notch of one panel shows of the model's status pill, in the
// types QML reads: whether a pill is up, its words and its colours.
class NotchPillPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool showsPill READ showsPill NOTIFY pillChanged)
    Q_PROPERTY(QString label READ label NOTIFY pillChanged)
    Q_PROPERTY(QColor glowColor READ glowColor NOTIFY pillChanged)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY pillChanged)

public:
    explicit NotchPillPresenter(QObject* parent = nullptr);

    NotchState* state() const { return m_state; }
    void setState(NotchState* state);

    bool showsPill() const;
    QString label() const;
    QColor glowColor() const;
    QColor iconColor() const;

Q_SIGNALS:
    void stateChanged();
    void pillChanged();

private:
    QPointer<NotchState> m_state;
};

} // namespace velkin
