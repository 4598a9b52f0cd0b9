#pragma once

#include "Home/NotchStateLink.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The home column with no chat open, at `now`, in a column `columnHeight`
// tall: the greeting with the user's first name, the hint that names the
// talk shortcut, and where the block of the pill, the mascot and the texts
// starts (centred in a tall column, at the top of a short one).
class HomeEmptyStatePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(double columnHeight READ columnHeight WRITE setColumnHeight NOTIFY columnHeightChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY textsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
    Q_PROPERTY(QString pillTitle READ pillTitle CONSTANT)
    Q_PROPERTY(double blockTop READ blockTop NOTIFY columnHeightChanged)

public:
    explicit HomeEmptyStatePresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    double columnHeight() const { return m_columnHeight; }
    void setColumnHeight(double height);

    const QString& greeting() const { return m_greeting; }
    const QString& hint() const { return m_hint; }
    static QString pillTitle();
    double blockTop() const;

Q_SIGNALS:
    void stateChanged();
    void nowChanged();
    void columnHeightChanged();
    void textsChanged();

private:
    void refresh();

    QPointer<NotchState> m_state;
    QDateTime m_now;
    double m_columnHeight = 0;
    QString m_greeting;
    QString m_hint;
};

} // namespace velkin
