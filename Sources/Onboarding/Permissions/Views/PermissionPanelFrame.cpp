#include "Onboarding/Permissions/Views/PermissionPanelFrame.h"

#include "Core/Permissions/PermissionTiming.h"

namespace velkin {

namespace {
// The page drawn faintly inside the shrinking silhouette.
constexpr double closingPageOpacity = 0.15;
} // namespace

PermissionPanelFrame::PermissionPanelFrame(QObject* parent) : QObject(parent) { }

void PermissionPanelFrame::setModel(PermissionPanelModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &PermissionPanelModel::changed, this, &PermissionPanelFrame::refresh);
    Q_EMIT modelChanged();
    refresh();
}

void PermissionPanelFrame::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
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
    const State next = compute();
    if (next == m_state)
        return;
    const bool endMoved = next.animationEnd != m_state.animationEnd;
    m_state = next;
    Q_EMIT frameChanged();
    if (endMoved)
        Q_EMIT animationEndChanged();
}

PermissionPanelFrame::State PermissionPanelFrame::compute() const
{
    State state;
    if (!m_model || !m_now.isValid())
        return state;
    const PermissionPanelModel& model = *m_model;
    const PanelShape shape = model.shape(m_now);
    state.width = shape.size.width();
    state.height = shape.size.height();
    state.opacity = shape.opacity;
    state.page = PanelPageFace::of(model.page(), model.isLeavingIntro());
    state.animationEnd = model.animationEnd();
    const double content = model.contentOpacity(m_now);
    if (const auto& closing = model.closeStartedAt()) {
        const double elapsed = closing->msecsTo(m_now) / 1000.0;
        state.showsPage = elapsed >= PermissionTiming::closeHold;
        state.pageOpacity = closingPageOpacity;
        return state;
    }
    state.showsPage = true;
    state.interactive = true;
    state.pageOpacity = content;
    if (const auto push = model.push(m_now); push && model.outgoingPage()) {
        state.pushing = true;
        state.outgoing = PanelPageFace::of(*model.outgoingPage(), false);
        state.outgoingOffset = push->outgoingOffset;
        state.outgoingOpacity = push->outgoingOpacity * content;
        state.pageOffset = push->incomingOffset;
        state.buttonOpacity = push->incomingButtonOpacity;
    }
    return state;
}

} // namespace velkin
