/*
 * Holds a panel's frame, level, visibility and key state in plain fields that a test can read or
 * preset. Key state depends on the others: it is gained through makeKey and lost when keys are
 * disallowed or the panel is ordered out.
 */
#pragma once

#include "Home/Notch/NotchPanel.h"

namespace velkin {

// A notch panel that only remembers what it was told; `isKey` follows
// `makeKey` while keys are allowed, but for the first `refusals` asks.
class FakeNotchPanel final : public NotchPanel {
public:
    explicit FakeNotchPanel(const NotchPanelSetup& setup) : setup(setup) { }

    NotchPanelSetup setup;
    NotchPanelHandlers handlers;
    QRectF shownFrame;
    NotchPanelLevel shownLevel = NotchPanelLevel::Notch;
    bool keysAllowed = false;
    bool isShown = false;
    bool hasKey = false;
    int refusals = 0;
    int keyAsks = 0;

    void setHandlers(NotchPanelHandlers given) override { handlers = std::move(given); }
    QRectF frame() const override { return shownFrame; }
    void setFrame(const QRectF& frame, bool) override { shownFrame = frame; }
    void setLevel(NotchPanelLevel level) override { shownLevel = level; }
    NotchPanelLevel level() const override { return shownLevel; }
    void setAllowsKey(bool allows) override
    {
        keysAllowed = allows;
        // Allowing keys does not give the panel the key; that still takes a makeKey call.
        hasKey = hasKey && allows;
    }
    bool allowsKey() const override { return keysAllowed; }
    void orderFront() override { isShown = true; }
    void orderOut() override
    {
        isShown = false;
        hasKey = false;
    }
    // An ask counts only while keys are allowed, as && stops before the increment. With `refusals`
    // at 2, asks one and two leave `hasKey` false and the third sets it.
    void makeKey() override { hasKey = keysAllowed && ++keyAsks > refusals; }
    bool isKey() const override { return hasKey; }
};

} // namespace velkin
