#include "Desktop/CompositorShape.h"

#include "Desktop/CompositorWatch.h"
#include "Desktop/OwnWindowsHidden.h"
#include "Desktop/X11WindowPlacement.h"

#include <QWindow>

namespace velkin {

CompositorShape::CompositorShape(QWindow& window, const CompositorWatch& compositor, std::function<QRegion()> drawn,
    Input input, QObject* parent, std::function<QRegion()> pointer)
    : QObject(parent)
    , m_window(window)
    , m_drawn(std::move(drawn))
    , m_pointer(std::move(pointer))
    , m_input(input)
{
    connect(&compositor, &CompositorWatch::activeChanged, this, &CompositorShape::composite);
    OwnWindowsHidden::whenShown(this, [this] { reshape(); });
    composite(compositor.isActive());
}

void CompositorShape::composite(bool composited)
{
    m_isShaped = !composited;
    m_shape = QRegion();
    if (composited)
        m_window.setMask(QRegion());
    reshape();
}

void CompositorShape::reshape()
{
    // A window cut out of a screenshot keeps its cut until it is shown
    // again, then takes the shape of what it draws by then.
    if ((!m_isShaped && m_input == Input::Untouched) || OwnWindowsHidden::areHidden())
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
    QRegion shape = drawn;
    // An empty mask would mean the whole window: a pixel outside it shapes
    // the window to nothing.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    if (shape == m_shape)
        return;
    m_shape = shape;
    m_window.setMask(shape);
}

} // namespace velkin
