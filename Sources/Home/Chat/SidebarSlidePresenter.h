#pragma once

#include "Home/NotchStateLink.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The sidebar at `now` as a side panel starts or stops showing: it slides
// out to the leading edge while fading, and back in the same way, eased out
// over its length from the moment the panel turned. The body's columns take
// their new widths at once; only the sidebar's picture moves. At once with
// reduced motion and in still pictures.
class SidebarSlidePresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    // The sidebar shows while no side panel does and while it slides out.
    Q_PROPERTY(bool showsSidebar READ showsSidebar NOTIFY frameChanged)
    // How far left of its place the sidebar is drawn, and its opacity.
    Q_PROPERTY(double sidebarShift READ sidebarShift NOTIFY frameChanged)
    Q_PROPERTY(double sidebarOpacity READ sidebarOpacity NOTIFY frameChanged)

public:
    explicit SidebarSlidePresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    bool showsSidebar() const { return m_slide.shows; }
    double sidebarShift() const { return m_slide.shift; }
    double sidebarOpacity() const { return m_slide.opacity; }

Q_SIGNALS:
    void stateChanged();

private:
    struct Slide {
        bool shows = false;
        double shift = 0;
        double opacity = 0;
        QDateTime animationEnd;
        bool operator==(const Slide&) const = default;
    };

    void refresh() override;

    QPointer<NotchState> m_state;
    Slide m_slide;
};

} // namespace velkin
