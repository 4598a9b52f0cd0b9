import QtQuick

// Keeps the keyboard inside `area` while it shows, as a dialog does: its
// first control takes the keyboard when it opens, Tab and Shift+Tab go round
// its controls without reaching what lies under or beside it, and when it
// closes the keyboard goes back to the control that had it before.
Item {
    id: fence

    required property Item area
    property Item opener: null

    function isWithin(item, ancestor) {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor)
                return true
        }
        return false
    }

    function holds(item) {
        return isWithin(item, area)
    }

    function first() {
        const next = area.nextItemInFocusChain(true)
        return next && holds(next) ? next : null
    }

    function last() {
        let at = first()
        for (let step = 0; at && step < 500; ++step) {
            const next = at.nextItemInFocusChain(true)
            if (!next || !holds(next) || next === first())
                return at
            at = next
        }
        return at
    }

    function open() {
        const window = fence.Window.window
        opener = window ? window.activeFocusItem : null
        // The ring shows at once only for a keyboard user.
        const start = first()
        if (start)
            start.forceActiveFocus(opener && opener.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }

    function close() {
        const window = fence.Window.window
        const left = window ? window.activeFocusItem : null
        // Unless the pointer gave the keyboard to another control, it fell
        // back to a scope around the area.
        if (opener && (!left || holds(left) || isWithin(area, left)))
            opener.forceActiveFocus(Qt.TabFocusReason)
        opener = null
    }

    // Moves the keyboard to the next control inside, going round at either
    // end; the keys are taken before the control that has the keyboard
    // sees them, so a field of several lines moves on too.
    function step(forward) {
        const window = fence.Window.window
        const from = window ? window.activeFocusItem : null
        let next = from && holds(from) ? from.nextItemInFocusChain(forward) : null
        if (!next || !holds(next))
            next = forward ? first() : last()
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Connections {
        target: fence.area
        function onVisibleChanged() {
            if (fence.area.visible)
                fence.open()
            else
                fence.close()
        }
    }

    Shortcut {
        enabled: fence.area.visible
        sequences: ["Tab"]
        onActivated: fence.step(true)
    }
    Shortcut {
        enabled: fence.area.visible
        sequences: ["Shift+Tab", "Backtab", "Shift+Backtab"]
        onActivated: fence.step(false)
    }

    Component.onCompleted: if (area.visible) open()
}
