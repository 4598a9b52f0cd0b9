#pragma once

#include "Core/Integrations/AppActionApproval.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velkin {

class AppNames;

// What the card asking to allow an app action shows, and its two answers:
// the question ("Can I send an email in Gmail?", the action and the app set
// off in bold, every part escaped) and one line per detail of the action.
// Each click answers again; the owner hides the card.
class AppApprovalPresenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The approval panel makes the card's presenter.")

    Q_PROPERTY(QString question READ question CONSTANT)
    Q_PROPERTY(QStringList details READ details CONSTANT)
    Q_PROPERTY(QString allowText READ allowText CONSTANT)
    Q_PROPERTY(QString denyText READ denyText CONSTANT)

public:
    AppApprovalPresenter(const AppActionApproval& approval, const AppNames& names, std::function<void(bool)> answer,
        QObject* parent = nullptr);

    // Styled text for QML.
    const QString& question() const { return m_question; }
    const QStringList& details() const { return m_details; }
    QString allowText() const;
    QString denyText() const;

    Q_INVOKABLE void allow();
    Q_INVOKABLE void deny();

private:
    QString m_question;
    QStringList m_details;
    std::function<void(bool)> m_answer;
};

} // namespace velkin
