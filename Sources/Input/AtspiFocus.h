#pragma once

#include "Desktop/AccessibilityBus.h"
#include "Input/AccessibleFocus.h"

#include <QList>

#include <chrono>

namespace velkin {

struct AtspiFocusConfig {
    // The longest wait for one answer of an application.
    std::chrono::milliseconds callTimeout { 500 };
    // The longest one question may take in all (finding the focus walks
    // the application's tree, one level at a time).
    std::chrono::milliseconds operationTimeout { 2000 };
    // The most elements looked at while searching for the focus.
    int maximumElements = 5000;
};

// AccessibleFocus over AT-SPI 2: applications are found on the
// accessibility bus by process, the focused element by walking the
// application's tree through the elements on screen, and text through the
// Text interface. Main thread.
class AtspiFocus final : public AccessibleFocus {
public:
    using Config = AtspiFocusConfig;

    explicit AtspiFocus(Config config = {});

    QCoro::Task<Search> focusedElement(qint32 pid) override;
    QCoro::Task<std::optional<bool>> isSecure(AccessibleObject element) override;
    QCoro::Task<std::optional<FieldText>> text(AccessibleObject element) override;

private:
    // One question's answer, or why there is none.
    template<typename Value>
    struct Answer {
        std::optional<Value> value;
        Search::Failure failure = Search::Failure::None;
    };

    QCoro::Task<std::optional<AccessibleObject>> application(qint32 pid, QDeadlineTimer deadline);
    QCoro::Task<Answer<QList<AccessibleObject>>> children(AccessibleObject object, QDeadlineTimer deadline);
    QCoro::Task<Answer<QList<quint32>>> states(AccessibleObject object, QDeadlineTimer deadline);
    QDeadlineTimer operationDeadline() const;

    Config m_config;
    AccessibilityBus m_bus;
};

} // namespace velkin
