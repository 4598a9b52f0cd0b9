import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A search box: the magnifier and the text, or, while the model draws still
// pictures, the text or placeholder as a still label.
Rectangle {
    id: field

    property string placeholder
    property string text
    property bool drawsStatically: false
    property alias input: editor
    signal edited(string text)

    width: parent ? parent.width : 0
    height: 29
    radius: 8
    color: SettingsStyle.field

    SymbolGlyph {
        id: magnifier
        x: 10
        width: 12
        height: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        color: SettingsStyle.placeholder
    }
    TextInput {
        id: editor
        visible: !field.drawsStatically
        x: magnifier.x + magnifier.width + 7
        width: field.width - x - 10
        anchors.verticalCenter: parent.verticalCenter
        text: field.text
        color: SettingsStyle.label
        selectionColor: SettingsStyle.selectionRing
        font.family: still.font.family
        font.pixelSize: SettingsStyle.fieldTextSize
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.placeholder
        Accessible.editable: true
        Accessible.searchEdit: true
        onTextEdited: field.edited(text)
        Keys.onEscapePressed: event => {
            if (text.length > 0) {
                field.edited("")
                event.accepted = true
            } else {
                event.accepted = false
            }
        }
    }
    SettingsLabel {
        id: still
        visible: field.drawsStatically || editor.text.length === 0
        x: editor.x
        width: editor.width
        anchors.verticalCenter: parent.verticalCenter
        text: field.text.length > 0 ? field.text : field.placeholder
        color: field.text.length > 0 ? SettingsStyle.label : SettingsStyle.placeholder
        size: SettingsStyle.fieldTextSize
        elide: Text.ElideRight
    }
}
