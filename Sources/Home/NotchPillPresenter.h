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

    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool showsPill READ showsPill NOTIFY pillChanged)
    Q_PROPERTY(QString label READ label NOTIFY pillChanged)
    Q_PROPERTY(QColor glowColor READ glowColor NOTIFY pillChanged)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY pillChanged)

public:
    explicit NotchPillPresenter(QObject* parent = nullptr);

    // The NotchState; anything else counts as none.
    QObject* model() const;
    void setModel(QObject* model);

    bool showsPill() const;
    QString label() const;
    QColor glowColor() const;
    QColor iconColor() const;

Q_SIGNALS:
    void modelChanged();
    void pillChanged();

private:
    QPointer<NotchState> m_model;
};

} // namespace velkin
