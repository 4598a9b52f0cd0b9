/*
 * Sits between the permission panel's model and its QML view. The view binds to plain properties
 * that all read one stored state, so every value it sees belongs to the same computed moment, and
 * one shared signal announces them. The base class calls for a refresh, which replaces that state
 * as a whole. User input travels back through two invokable methods that pass actions to the model
 * without touching the stored state.
 */
#pragma once

#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "Onboarding/Permissions/Views/PanelPageFace.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the permission panel's view draws at one moment: the silhouette's
// size and opacity, and the page (or the two pages of a push) inside it.
// Notifies only when a value really changes.
class PermissionPanelFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::PermissionPanelModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY frameChanged)
    Q_PROPERTY(double panelHeight READ panelHeight NOTIFY frameChanged)
    Q_PROPERTY(double panelOpacity READ panelOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool showsPage READ showsPage NOTIFY frameChanged)
    Q_PROPERTY(double pageOpacity READ pageOpacity NOTIFY frameChanged)
    Q_PROPERTY(double pageOffset READ pageOffset NOTIFY frameChanged)
    Q_PROPERTY(double buttonOpacity READ buttonOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool interactive READ interactive NOTIFY frameChanged)
    Q_PROPERTY(bool pushing READ pushing NOTIFY frameChanged)
    Q_PROPERTY(double outgoingOpacity READ outgoingOpacity NOTIFY frameChanged)
    Q_PROPERTY(double outgoingOffset READ outgoingOffset NOTIFY frameChanged)
    Q_PROPERTY(velkin::PanelPageFace page READ page NOTIFY frameChanged)
    Q_PROPERTY(velkin::PanelPageFace outgoing READ outgoing NOTIFY frameChanged)

public:
    explicit PermissionPanelFrame(QObject* parent = nullptr);

    PermissionPanelModel* model() const { return m_model; }
    void setModel(PermissionPanelModel* model);

    // The getters down to outgoing() return what the last refresh stored and never ask the model,
    // so reading them in any order gives matching values.
    double panelWidth() const { return m_state.width; }
    double panelHeight() const { return m_state.height; }
    double panelOpacity() const { return m_state.opacity; }
    bool showsPage() const { return m_state.showsPage; }
    double pageOpacity() const { return m_state.pageOpacity; }
    double pageOffset() const { return m_state.pageOffset; }
    double buttonOpacity() const { return m_state.buttonOpacity; }
    bool interactive() const { return m_state.interactive; }
    bool pushing() const { return m_state.pushing; }
    double outgoingOpacity() const { return m_state.outgoingOpacity; }
    double outgoingOffset() const { return m_state.outgoingOffset; }
    PanelPageFace page() const { return m_state.page; }
    PanelPageFace outgoing() const { return m_state.outgoing; }

    // Can be const because the action changes the model and not this object. Does nothing when no
    // model is set.
    Q_INVOKABLE void primary() const;
    Q_INVOKABLE void close() const;

Q_SIGNALS:
    void modelChanged();

private:
    struct State {
        // These defaults are what the view draws before a model is set or after it is gone.
        double width = 0;
        double height = 0;
        double opacity = 0;
        bool showsPage = false;
        double pageOpacity = 0;
        double pageOffset = 0;
        // Starts at 1, unlike the other opacities, because only a push sets it; outside a push the
        // button must be fully visible.
        double buttonOpacity = 1;
        bool interactive = false;
        bool pushing = false;
        double outgoingOpacity = 0;
        double outgoingOffset = 0;
        PanelPageFace page;
        PanelPageFace outgoing;
        // Has no property of its own but takes part in the comparison, so a new end time alone
        // makes two states differ.
        QDateTime animationEnd;

        // Compares every field, both page faces included, so a field added later is covered
        // without further work.
        bool operator==(const State&) const = default;
    };

    void refresh() override;
    State compute() const;

    // Not owned: the pointer turns null when the model is destroyed, and compute() then falls back
    // to the default state.
    QPointer<PermissionPanelModel> m_model;
    State m_state;
};

} // namespace velkin
