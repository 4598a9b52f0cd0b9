#pragma once

#include "Core/Contracts/ClickMonitoring.h"
#include "Core/Support/RenewingStream.h"
#include "Input/DesktopInputSubscription.h"

#include <QObject>

namespace velkin {

class DesktopInput;

// Reports where the user clicks in other applications: one point per
// release of the left button (a drag is reported where it ends), in global
// screen points. A lagging consumer gets only the newest 4. On the main
// thread.
class GlobalClickMonitor final : public QObject, public ClickMonitoring {
    Q_OBJECT
public:
    struct Dependencies {
        DesktopInput& input;
    };

    explicit GlobalClickMonitor(Dependencies dependencies, QObject* parent = nullptr);
    ~GlobalClickMonitor() override;

    QCoro::AsyncGenerator<QPointF> clicks() override;
    bool start() override;
    // Ends the current stream of clicks (its consumer's loop finishes); the
    // next read of clicks() gives a fresh one.
    void stop() override;

private:
    RenewingStream<QPointF> m_clicks { 4 };
    DesktopInputSubscription m_subscription;
};

} // namespace velkin
