import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A chat's title edited in place: it opens with the whole title selected,
// Escape keeps the old title, Return or leaving the field keeps the new one.
TextInput {
    id: field

    required property NotchState state
    required property string initial

    property bool isCancelled: false

    text: initial
    color: HomeStyle.textInk
    clip: true
    selectByMouse: true
    font.family: SharedStyle.fontFamily
    font.weight: Font.Bold

    Component.onCompleted: Qt.callLater(function () {
        field.forceActiveFocus()
        field.selectAll()
    })
    Keys.onEscapePressed: {
        isCancelled = true
        state.cancelRename()
    }
    onEditingFinished: {
        if (!isCancelled)
            state.commitRename(text)
    }
}
