#include "Desktop/CompositorShape.h"

#include "Desktop/CompositorWatch.h"
#include "Desktop/OwnWindowsHidden.h"
#include "Desktop/X11WindowPlacement.h"

#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace velkin {

CompositorShape::CompositorShape(QWindow& window, const CompositorWatch& compositor, std::function<QRegion()> drawn,
    Input input, QObject* parent, std::function<QRegion()> pointer)
    : QObject(parent)
    , m_window(window)
    , m_drawn(std::move(drawn))
    , m_pointer(std::move(pointer))
    , m_input(input)
    , m_inputRenewal(window)
{
    connect(&compositor, &CompositorWatch::activeChanged, this, &CompositorShape::composite);
    m_window.installEventFilter(this);
    OwnWindowsHidden::whenShown(this, [this] { reshape(); });
    composite(compositor.isActive());
}

void CompositorShape::composite(bool composited)
{
    m_isShaped = !composited;
    m_shape.reset();
    if (composited)
        X11WindowPlacement::setBoundingShape(m_window, std::nullopt);
    reshape();
}

bool CompositorShape::eventFilter(QObject* watched, QEvent* event)
{
    // The X window takes its shapes once it exists, and a new one (Qt makes
    // one again for some changes) has none of the old one's.
    if (watched == &m_window && event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        m_shape.reset();
        m_inputShape.reset();
        reshape();
    }
    return false;
}

void CompositorShape::reshape()
{
    m_inputRenewal.renew();
    // A window cut out of a screenshot keeps its cut until it is shown
    // again, then takes the shape of what it draws by then.
    if ((!m_isShaped && m_input == Input::Untouched) || OwnWindowsHidden::areHidden() || !m_window.handle())
        return;
    const QRegion drawn = m_drawn();
    if (m_input == Input::FollowsDrawing) {
        const QRegion input = m_isShaped || !m_pointer ? drawn : m_pointer();
        if (input != m_inputShape) {
            m_inputShape = input;
            X11WindowPlacement::setInputShape(m_window, input);
        }
    }
    if (!m_isShaped)
        return;
    if (drawn == m_shape)
        return;
    m_shape = drawn;
    X11WindowPlacement::setBoundingShape(m_window, drawn);
}

} // namespace velkin
