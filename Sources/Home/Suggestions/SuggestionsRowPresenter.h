#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The suggestions row on top of the sidebar's chats: its title, the count of
// waiting cards, the batch's time (against `now`), the first idea, whether
// the page is open and whether the batch is still unseen.
class SuggestionsRowPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    // Empty while nothing waits.
    Q_PROPERTY(QString count READ count NOTIFY rowChanged)
    // Empty without a batch.
    Q_PROPERTY(QString time READ time NOTIFY rowChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY rowChanged)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY rowChanged)
    Q_PROPERTY(bool isUnseen READ isUnseen NOTIFY rowChanged)
    Q_PROPERTY(bool isHovered READ isHovered NOTIFY rowChanged)

public:
    explicit SuggestionsRowPresenter(QObject* parent = nullptr);
    ~SuggestionsRowPresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);

    QString title() const;
    const QString& count() const { return m_count; }
    const QString& time() const { return m_time; }
    const QString& preview() const { return m_preview; }
    bool isSelected() const { return m_isSelected; }
    bool isUnseen() const { return m_isUnseen; }
    bool isHovered() const { return m_isHovered; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void hover(bool hovered);

Q_SIGNALS:
    void stateChanged();
    void nowChanged();
    void rowChanged();

private:
    void refresh();

    QPointer<NotchState> m_state;
    QDateTime m_now;
    QString m_count;
    QString m_time;
    QString m_preview;
    bool m_isSelected = false;
    bool m_isUnseen = true;
    bool m_isHovered = false;
};

} // namespace velkin
