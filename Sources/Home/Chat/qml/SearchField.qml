import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The search box of the sidebar, writing the state's search text on every
// edit; Ctrl+F in the home window puts the keyboard in it. Still pictures
// draw it as plain text.
Rectangle {
    id: search

    required property NotchState state
    required property HomeSidebarPresenter presenter

    radius: HomeStyle.chat.searchRadius
    color: HomeStyle.chat.searchFieldInk

    Row {
        anchors.fill: parent
        anchors.leftMargin: HomeStyle.chat.searchPadding
        anchors.rightMargin: HomeStyle.chat.searchPadding
        spacing: HomeStyle.chat.searchSpacing

        SymbolGlyph {
            id: glass
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.chat.searchGlyphSize
            height: width
            name: "magnifyingglass"
            color: HomeStyle.chat.searchPlaceholderInk
            weight: HomeStyle.semiboldGlyph
        }

        Item {
            width: parent.width - glass.width - parent.spacing
            height: parent.height

            TextInput {
                id: input
                visible: !search.state.drawsStatically
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                clip: true
                text: search.state.searchText
                color: HomeStyle.textInk
                selectByMouse: true
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.chat.searchTextSize
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: search.presenter.searchPrompt
                Accessible.editable: true
                Accessible.searchEdit: true
                onTextEdited: search.state.searchText = text
            }

            Text {
                visible: search.state.drawsStatically || input.text.length === 0
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                elide: Text.ElideRight
                text: search.state.drawsStatically && search.state.searchText.length > 0
                    ? search.state.searchText : search.presenter.searchPrompt
                color: search.state.drawsStatically && search.state.searchText.length > 0
                    ? HomeStyle.textInk : HomeStyle.chat.searchPlaceholderInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.chat.searchTextSize
            }
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        enabled: input.visible
        onActivated: {
            input.forceActiveFocus()
            input.selectAll()
        }
    }
}
