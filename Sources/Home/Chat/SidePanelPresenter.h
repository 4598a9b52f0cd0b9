#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The file side panel of the current chat: the file it shows, found inside
// the agent's folder by the state (empty while none is shown), and its name.
class SidePanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY fileChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    // The words of the header and the toggle.
    Q_PROPERTY(QString kindLabel READ kindLabel CONSTANT)
    Q_PROPERTY(QString openTip READ openTip CONSTANT)
    Q_PROPERTY(QString revealTip READ revealTip CONSTANT)
    Q_PROPERTY(QString expandTip READ expandTip CONSTANT)
    Q_PROPERTY(QString closeTip READ closeTip CONSTANT)
    Q_PROPERTY(QString toggleTip READ toggleTip CONSTANT)

public:
    explicit SidePanelPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    const QUrl& url() const { return m_url; }
    QString fileName() const;
    static QString kindLabel();
    static QString openTip();
    static QString revealTip();
    // The same in both forms of the panel.
    static QString expandTip();
    static QString closeTip();
    static QString toggleTip();

    // The buttons of the panel's header.
    Q_INVOKABLE void open();
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void toggleExpanded();
    Q_INVOKABLE void close();
    // The toggle: the chat's newest PDF into the panel.
    Q_INVOKABLE void showNewestPDF();

Q_SIGNALS:
    void stateChanged();
    void fileChanged();

private:
    void refresh();

    QPointer<NotchState> m_state;
    QUrl m_url;
};

} // namespace velkin
