#pragma once

#include "Onboarding/Permissions/PermissionPanelModel.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velkin {

// The "Show me" panel's state: when it began to grow and when the user's
// click began its close. Only the tour writes it; the view evaluates the
// shape at its frame's time and sends the button's press back through
// `showMe`.
class ShowMePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tour owns the Show me panel's model.")

public:
    explicit ShowMePanelModel(QObject* parent = nullptr);

    const std::optional<QDateTime>& shownAt() const { return m_shownAt; }
    const std::optional<QDateTime>& closeStartedAt() const { return m_closeStartedAt; }
    bool reduceMotion() const { return m_reduceMotion; }

    // A new showing: growing from now, or whole at once with reduced motion.
    void reset(const QDateTime& now, bool reduceMotion);
    // Absent stands whole without a grow.
    void setShownAt(const std::optional<QDateTime>& at);
    void setCloseStartedAt(const std::optional<QDateTime>& at);

    void setSend(std::function<void()> send) { m_send = std::move(send); }
    void showMe() const;

    PanelShape shape(const QDateTime& now) const;
    // After this the panel no longer changes without a new write.
    QDateTime animationEnd() const;

Q_SIGNALS:
    void changed();

private:
    std::optional<QDateTime> m_shownAt;
    std::optional<QDateTime> m_closeStartedAt;
    bool m_reduceMotion = false;
    std::function<void()> m_send;
};

} // namespace velkin
