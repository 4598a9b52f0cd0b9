import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A titled group of the look editor: its title, then the choices placed
// inside it.
Column {
    id: section

    required property string title

    spacing: HomeStyle.profile.editorSectionSpacing

    Text {
        text: section.title
        color: HomeStyle.secondaryInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.profile.editorTitleSize
        font.weight: Font.DemiBold
    }
}
