#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

namespace velkin {

// Opens an address in the user's default browser (the composition root's
// realisation asks the desktop; tests follow the address themselves).
class BrowserOpening {
public:
    virtual ~BrowserOpening() = default;

    virtual QCoro::Task<void> open(QUrl url) = 0;
};

} // namespace velkin
