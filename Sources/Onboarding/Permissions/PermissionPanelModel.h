#pragma once

#include "Core/Permissions/PanelCurves.h"
#include "Core/Permissions/PermissionProgress.h"

#include <QDateTime>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velkin {

// What the user did on the panel.
enum class PanelAction { Primary, Close };

// The panel's silhouette at a moment.
struct PanelShape {
    QSizeF size;
    double opacity = 1;

    bool operator==(const PanelShape&) const = default;
};

// The permission panel's state as its views draw it: the page, the page
// that slides out, and when the grow, the page change and the close began.
// Only the flow writes it; the views evaluate the motions at their frame's
// time and send presses back through `handle`.
class PermissionPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The permission flow owns the panel's model.")

public:
    explicit PermissionPanelModel(QObject* parent = nullptr);

    const PermissionPage& page() const { return m_page; }
    const std::optional<PermissionPage>& outgoingPage() const { return m_outgoingPage; }
    PanelTransition transition() const { return m_transition; }
    const std::optional<QDateTime>& pageChangedAt() const { return m_pageChangedAt; }
    bool isLeavingIntro() const { return m_isLeavingIntro; }
    const std::optional<QDateTime>& growStartedAt() const { return m_growStartedAt; }
    QSizeF growStartSize() const { return m_growStartSize; }
    const std::optional<QDateTime>& closeStartedAt() const { return m_closeStartedAt; }
    bool reduceMotion() const { return m_reduceMotion; }

    // Starts the panel afresh on a page, growing from `growFrom` when given.
    void reset(const PermissionPage& page, std::optional<QSizeF> growFrom, bool reduceMotion, const QDateTime& now);
    void show(const PermissionPage& page, PanelTransition transition, const QDateTime& now);
    void setLeavingIntro(bool leaving);
    void setCloseStartedAt(const QDateTime& at);

    void setSend(std::function<void(PanelAction)> send) { m_send = std::move(send); }
    void handle(PanelAction action) const;

    PanelShape shape(const QDateTime& now) const;
    double contentOpacity(const QDateTime& now) const;
    std::optional<PushFrame> push(const QDateTime& now) const;
    // When the last running motion ends; views draw every frame until then.
    QDateTime animationEnd() const;

Q_SIGNALS:
    void changed();

private:
    PermissionPage m_page = PermissionPage::intro();
    std::optional<PermissionPage> m_outgoingPage;
    PanelTransition m_transition = PanelTransition::InPlace;
    std::optional<QDateTime> m_pageChangedAt;
    bool m_isLeavingIntro = false;
    std::optional<QDateTime> m_growStartedAt;
    QSizeF m_growStartSize = PanelCurves::panelSize;
    std::optional<QDateTime> m_closeStartedAt;
    bool m_reduceMotion = false;
    std::function<void(PanelAction)> m_send;
};

} // namespace velkin
