import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A labelled input of a card: the label, the box (one line, or several), and
// under it the field's message or a note. While the model draws still
// pictures the box shows its text, bullets for a secret, or its placeholder.
Column {
    id: field

    property string label
    property string placeholder
    property string text
    property string error
    property string note
    property bool secure: false
    property bool monospaced: false
    property int lines: 1
    property bool drawsStatically: false
    signal edited(string text)

    width: parent ? parent.width : 0
    spacing: 5

    SettingsLabel {
        text: field.label
        size: SettingsStyle.rowDetailSize
        weight: Font.DemiBold
        color: SettingsStyle.rowDetail
    }
    Rectangle {
        width: field.width
        height: field.lines < 2 ? 30 : field.lines * 18 + 12
        radius: 8
        color: SettingsStyle.field
        border.width: field.error.length > 0 ? 1 : 0
        border.color: SettingsStyle.danger
        clip: true

        SettingsLabel {
            visible: field.drawsStatically || (field.lines < 2 && field.text.length === 0)
            x: 9
            y: field.lines < 2 ? (parent.height - height) / 2 : 6
            width: parent.width - 18
            text: field.text.length > 0 ? (field.secure ? "\u2022".repeat(field.text.length) : field.text)
                                        : field.placeholder
            color: field.text.length > 0 ? SettingsStyle.label : SettingsStyle.placeholder
            size: SettingsStyle.fieldTextSize
            font.family: field.monospaced ? "monospace" : font.family
            elide: field.lines < 2 ? Text.ElideRight : Text.ElideNone
            wrapMode: field.lines < 2 ? Text.NoWrap : Text.Wrap
        }
        TextInput {
            visible: !field.drawsStatically && field.lines < 2
            x: 9
            width: parent.width - 18
            anchors.verticalCenter: parent.verticalCenter
            text: field.text
            echoMode: field.secure ? TextInput.Password : TextInput.Normal
            color: SettingsStyle.label
            selectionColor: SettingsStyle.selectionRing
            font.pixelSize: SettingsStyle.fieldTextSize
            font.family: field.monospaced ? "monospace" : still.font.family
            clip: true
            activeFocusOnTab: true
            // Also where a screen reader finds a password field's name.
            property string accessibleName: field.label.length > 0 ? field.label : field.placeholder
            Accessible.role: Accessible.EditableText
            Accessible.name: accessibleName
            Accessible.editable: true
            Accessible.passwordEdit: field.secure
            onTextEdited: field.edited(text)
        }
        Flickable {
            id: scroller
            visible: !field.drawsStatically && field.lines >= 2
            x: 9
            y: 6
            width: parent.width - 18
            height: parent.height - 12
            contentHeight: editor.contentHeight
            clip: true

            FormTextEdit {
                id: editor
                width: scroller.width
                text: field.text
                color: SettingsStyle.label
                selectionColor: SettingsStyle.selectionRing
                font.pixelSize: SettingsStyle.fieldTextSize
                font.family: field.monospaced ? "monospace" : still.font.family
                wrapMode: TextEdit.Wrap
                Accessible.role: Accessible.EditableText
                Accessible.name: field.label.length > 0 ? field.label : field.placeholder
                Accessible.editable: true
                Accessible.multiLine: true
                onTextChanged: if (text !== field.text) field.edited(text)
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < scroller.contentY)
                        scroller.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                        scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                }
            }
        }
        SettingsLabel {
            id: still
            visible: false
        }
    }
    SettingsLabel {
        visible: field.error.length > 0 || field.note.length > 0
        width: field.width
        text: field.error.length > 0 ? field.error : field.note
        size: SettingsStyle.languageNativeSize
        color: field.error.length > 0 ? SettingsStyle.danger : SettingsStyle.rowDetail
        wrapMode: Text.Wrap
    }
}
