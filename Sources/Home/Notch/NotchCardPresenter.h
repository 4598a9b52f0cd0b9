#pragma once

#include "Home/Kit/NotchViewGeometry.h"
#include "Home/NotchPhase.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// A card that drops out of the notch through a neck (a notice, the morning
// greeting) at `now`: its full size, how much of it is revealed while it
// grows out of the neck or shrinks back into it, the mask's corner radius,
// whether its content shows, and until when it moves. Subclasses say which
// phase and size of the state they draw.
class NotchCardPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A card view makes the presenter of its own kind.")
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(velkin::NotchViewGeometry geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    // Shows and goes at full size.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QSizeF fullSize READ fullSize NOTIFY frameChanged)
    Q_PROPERTY(QSizeF revealedSize READ revealedSize NOTIFY frameChanged)
    Q_PROPERTY(double maskRadius READ maskRadius NOTIFY frameChanged)
    // The card's content goes the moment closing begins.
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY frameChanged)

public:
    NotchState* state() const;
    void setState(NotchState* state);
    const NotchViewGeometry& geometry() const { return m_geometry; }
    void setGeometry(const NotchViewGeometry& geometry);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    QSizeF fullSize() const { return m_reveal.fullSize; }
    QSizeF revealedSize() const { return m_reveal.revealedSize; }
    double maskRadius() const;
    double contentOpacity() const { return m_reveal.isClosing ? 0 : 1; }

Q_SIGNALS:
    void stateChanged();
    void geometryChanged();
    void reduceMotionChanged();
    // What the card says changed.
    void contentChanged();

protected:
    explicit NotchCardPresenter(QObject* parent = nullptr);

    virtual NotchPhase phase(const NotchState& state) const = 0;
    virtual QSizeF fullSize(const NotchState& state, const NotchViewGeometry& geometry) const = 0;
    // The state's signals that change the card.
    virtual QList<NotchStateLink::Signal> followed() const = 0;

    // Reads the state again; subclasses also call it for their content.
    void refresh() override;
    virtual void refreshContent(const NotchState&) { }

private:
    struct Reveal {
        QSizeF fullSize;
        QSizeF revealedSize;
        bool isClosing = false;
        QDateTime animationEnd;
        bool operator==(const Reveal&) const = default;
    };

    QPointer<NotchState> m_state;
    NotchViewGeometry m_geometry;
    bool m_reduceMotion = false;
    Reveal m_reveal;
};

} // namespace velkin
