import QtQuick

// A text edit of several lines in a form: Tab reaches it, and Tab and
// Shift+Tab go on to the controls beside it, as from a one-line field,
// rather than typing a tab, which in these texts would mean nothing.
TextEdit {
    id: edit

    activeFocusOnTab: true

    function moveOn(forward) {
        const next = edit.nextItemInFocusChain(forward)
        if (next && next !== edit)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Keys.onTabPressed: event => edit.moveOn(!(event.modifiers & Qt.ShiftModifier))
    Keys.onBacktabPressed: edit.moveOn(false)
}
