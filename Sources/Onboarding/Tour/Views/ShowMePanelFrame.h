/*
 * Keeps one snapshot of the panel's look and offers it to QML as read-only properties. The frame
 * getters only read `m_state`, so they agree with each other between refreshes, and refresh() is
 * where compute()'s result is handed over. The texts are constant and stand apart from the
 * snapshot.
 */
#pragma once

#include "Onboarding/Tour/ShowMePanelModel.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the "Show me" panel's view draws at one moment: the body's size and
// opacity, and its two lines sliding in while the panel is open. Notifies
// only when a value really changes.
class ShowMePanelFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::ShowMePanelModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY frameChanged)
    Q_PROPERTY(double panelHeight READ panelHeight NOTIFY frameChanged)
    Q_PROPERTY(double panelOpacity READ panelOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY frameChanged)
    Q_PROPERTY(double titleOffset READ titleOffset NOTIFY frameChanged)
    Q_PROPERTY(double titleOpacity READ titleOpacity NOTIFY frameChanged)
    Q_PROPERTY(double subtitleOffset READ subtitleOffset NOTIFY frameChanged)
    Q_PROPERTY(double subtitleOpacity READ subtitleOpacity NOTIFY frameChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString button READ button CONSTANT)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)

public:
    explicit ShowMePanelFrame(QObject* parent = nullptr);

    ShowMePanelModel* model() const { return m_model; }
    // Without a model, compute() returns the State defaults, which show nothing.
    void setModel(ShowMePanelModel* model);

    double panelWidth() const { return m_state.width; }
    double panelHeight() const { return m_state.height; }
    double panelOpacity() const { return m_state.opacity; }
    bool showsContent() const { return m_state.showsContent; }
    double titleOffset() const { return m_state.titleOffset; }
    double titleOpacity() const { return m_state.titleOpacity; }
    double subtitleOffset() const { return m_state.subtitleOffset; }
    double subtitleOpacity() const { return m_state.subtitleOpacity; }
    QString title() const;
    QString subtitle() const;
    QString button() const;
    QString tooltip() const;

    // Const because it acts on the model, not on this frame; without a model it does nothing.
    Q_INVOKABLE void showMe() const;

Q_SIGNALS:
    void modelChanged();

private:
    // The defaults are what stands without a model or a valid time: a panel of no size and no
    // opacity.
    struct State {
        double width = 0;
        double height = 0;
        double opacity = 0;
        bool showsContent = false;
        double titleOffset = 0;
        double titleOpacity = 0;
        double subtitleOffset = 0;
        double subtitleOpacity = 0;
        // Taken from the model and not offered as a property.
        QDateTime animationEnd;

        // Compares every field, so one added here takes part in telling whether a frame changed.
        bool operator==(const State&) const = default;
    };

    void refresh() override;
    State compute() const;

    // Turns null by itself when the model is destroyed, which is why compute() and showMe() test
    // it first.
    QPointer<ShowMePanelModel> m_model;
    State m_state;
};

} // namespace velkin
