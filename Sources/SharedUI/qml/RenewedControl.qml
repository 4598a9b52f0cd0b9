import QtQuick

// Holds one control that is made anew each time what it says changes, the
// keyboard moved onto the new control when the one before had it. A screen
// reader presents a new object that takes the keyboard, while Qt 6.4 hands
// it a control renamed in place as a name change it cannot speak (and reads
// the old name on). The control fills the holder, which takes its size.
FocusScope {
    id: holder

    // What the control says: each new value makes a new control.
    required property string words
    required property Component control
    // The control made last.
    property Item item: null

    implicitWidth: holder.item ? holder.item.implicitWidth : 0
    implicitHeight: holder.item ? holder.item.implicitHeight : 0

    Repeater {
        model: [holder.words]
        delegate: holder.control

        onItemAdded: (index, made) => {
            made.anchors.fill = holder
            holder.item = made
            if (holder.activeFocus)
                made.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
