/*
 * Turns the panel model into one finished set of drawing values for the current time. A refresh
 * computes a whole new state and publishes it against the stored one, while button presses go the
 * other way, to the model as actions.
 */
#include "Onboarding/Permissions/Views/PermissionPanelFrame.h"

#include "Core/Permissions/PermissionTiming.h"

namespace velkin {

namespace {
// The page drawn faintly inside the shrinking silhouette.
constexpr double closingPageOpacity = 0.15;
} // namespace

PermissionPanelFrame::PermissionPanelFrame(QObject* parent) : FramePresenter(parent) { }

void PermissionPanelFrame::setModel(PermissionPanelModel* model)
{
    if (!follow(m_model, model))
        return;
    Q_EMIT modelChanged();
    refresh();
}

void PermissionPanelFrame::primary() const
{
    if (m_model)
        m_model->handle(PanelAction::Primary);
}

void PermissionPanelFrame::close() const
{
    if (m_model)
        m_model->handle(PanelAction::Close);
}

void PermissionPanelFrame::refresh()
{
    publish(m_state, compute());
}

PermissionPanelFrame::State PermissionPanelFrame::compute() const
{
    State state;
    // Without a model or a valid time the default state is used: no size, fully transparent and
    // not interactive.
    if (!m_model || !now().isValid())
        return state;
    const PermissionPanelModel& model = *m_model;
    const PanelShape shape = model.shape(now());
    state.width = shape.size.width();
    state.height = shape.size.height();
    state.opacity = shape.opacity;
    state.page = PanelPageFace::of(model.page(), model.isLeavingIntro());
    state.animationEnd = model.animationEnd();
    const double content = model.contentOpacity(now());
    if (const auto& closing = model.closeStartedAt()) {
        const double elapsed = closing->msecsTo(now()) / 1000.0;
        // While closing, the page stays hidden until the hold has passed. The early return then
        // leaves interactive and pushing false, so no push is drawn.
        state.showsPage = elapsed >= PermissionTiming::closeHold;
        state.pageOpacity = closingPageOpacity;
        return state;
    }
    state.showsPage = true;
    state.interactive = true;
    state.pageOpacity = content;
    if (const auto push = model.push(now()); push && model.outgoingPage()) {
        state.pushing = true;
        // Passing false lets an outgoing intro page keep its button while it slides away.
        state.outgoing = PanelPageFace::of(*model.outgoingPage(), false);
        state.outgoingOffset = push->outgoingOffset;
        // The two fades multiply: 0.5 from the push and 0.8 from the content give 0.4.
        state.outgoingOpacity = push->outgoingOpacity * content;
        state.pageOffset = push->incomingOffset;
        state.buttonOpacity = push->incomingButtonOpacity;
    }
    return state;
}

} // namespace velkin
