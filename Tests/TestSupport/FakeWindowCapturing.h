#pragma once

#include "Computer/WindowCapturing.h"

#include <QList>

namespace velkin {

// Answers captures from `outcomes` in order (an image of "jpeg" once they
// run out) and records the window and size of each.
class FakeWindowCapturing final : public WindowCapturing {
public:
    struct Call {
        quint32 windowID = 0;
        QSizeF pixelSize;
        bool operator==(const Call&) const = default;
    };

    bool permitted = true;
    QList<WindowCapture> outcomes;
    QList<Call> calls;

    bool hasPermission() override { return permitted; }

    QCoro::Task<WindowCapture> capture(quint32 windowID, QSizeF pixelSize) override
    {
        calls.append(Call { windowID, pixelSize });
        if (outcomes.isEmpty())
            co_return WindowCapture::image("jpeg");
        co_return outcomes.takeFirst();
    }
};

} // namespace velkin
