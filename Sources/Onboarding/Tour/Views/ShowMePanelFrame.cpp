/*
 * Works out the panel's look from its model at the frame's time and passes the user's press back
 * to that model. setModel() announces a new model and then refreshes, and refresh() publishes the
 * State that compute() builds from scratch. The texts come from TourCopy and need no model.
 */
#include "Onboarding/Tour/Views/ShowMePanelFrame.h"

#include "Core/Tour/ShowMeCurve.h"
#include "Core/Tour/TourCopy.h"

namespace velkin {

namespace {
// Where the lines stand when the panel shows without a grow.
constexpr double settled = 1;
} // namespace

ShowMePanelFrame::ShowMePanelFrame(QObject* parent) : FramePresenter(parent) { }

void ShowMePanelFrame::setModel(ShowMePanelModel* model)
{
    if (!follow(m_model, model))
        return;
    Q_EMIT modelChanged();
    refresh();
}

QString ShowMePanelFrame::title() const { return TourCopy::showMeTitle(); }
QString ShowMePanelFrame::subtitle() const { return TourCopy::showMeSubtitle(); }
QString ShowMePanelFrame::button() const { return TourCopy::showMeButton(); }
QString ShowMePanelFrame::tooltip() const { return TourCopy::showMeTooltip(); }

void ShowMePanelFrame::showMe() const
{
    if (m_model)
        m_model->showMe();
}

void ShowMePanelFrame::refresh()
{
    publish(m_state, compute());
}

ShowMePanelFrame::State ShowMePanelFrame::compute() const
{
    State state;
    // No model or no valid time leaves the panel at its defaults: zero size, zero opacity and no
    // content.
    if (!m_model || !now().isValid())
        return state;
    const ShowMePanelModel& model = *m_model;
    const PanelShape shape = model.shape(now());
    state.width = shape.size.width();
    state.height = shape.size.height();
    state.opacity = shape.opacity;
    state.animationEnd = model.animationEnd();
    // The content goes on the very frame the close begins.
    state.showsContent = !model.closeStartedAt();
    // Seconds since the panel was shown: 250 milliseconds give 0.25. Without a time of showing,
    // the lines are taken at 1 second.
    const double elapsed = model.shownAt() ? double(model.shownAt()->msecsTo(now())) / 1000 : settled;
    const ShowMeCurve::TextFrame title = ShowMeCurve::titleFrame(elapsed);
    const ShowMeCurve::TextFrame subtitle = ShowMeCurve::subtitleFrame(elapsed);
    state.titleOffset = title.offset;
    state.titleOpacity = title.opacity;
    state.subtitleOffset = subtitle.offset;
    state.subtitleOpacity = subtitle.opacity;
    return state;
}

} // namespace velkin
