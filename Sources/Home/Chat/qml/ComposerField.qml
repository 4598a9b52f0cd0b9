import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The composer's live field: it edits the draft, takes the keyboard when it
// shows with the caret after the text, sends on Return and breaks the line
// on Shift+Return. Tab and Shift+Tab go on to the controls beside it, as in
// any form: a tab typed into a message means nothing.
Flickable {
    id: scroller

    required property NotchState state
    required property ComposerPresenter presenter

    function takeFocus() {
        edit.forceActiveFocus(Qt.TabFocusReason)
    }

    clip: true
    contentWidth: width
    contentHeight: edit.height
    boundsBehavior: Flickable.StopAtBounds

    FormTextEdit {
        id: edit
        width: scroller.width
        text: scroller.state.draft
        color: HomeStyle.textInk
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.chat.composerFieldTextSize
        Accessible.role: Accessible.EditableText
        Accessible.name: scroller.state.composerPlaceholder
        Accessible.description: scroller.presenter.sendHint
        Accessible.editable: true
        Accessible.multiLine: true
        Component.onCompleted: Qt.callLater(function () {
            edit.forceActiveFocus()
            edit.cursorPosition = edit.length
        })
        onTextChanged: {
            if (text !== scroller.state.draft)
                scroller.state.draft = text
        }
        onCursorRectangleChanged: {
            if (cursorRectangle.y < scroller.contentY)
                scroller.contentY = cursorRectangle.y
            else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
        }
        Keys.onReturnPressed: function (event) {
            event.accepted = scroller.presenter.returnPressed(event.modifiers & Qt.ShiftModifier)
        }
        Keys.onEnterPressed: function (event) {
            event.accepted = scroller.presenter.returnPressed(event.modifiers & Qt.ShiftModifier)
        }

        Text {
            visible: edit.length === 0
            text: scroller.state.composerPlaceholder
            color: HomeStyle.chat.fieldPlaceholderInk
            font: edit.font
        }
    }
}
