import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The round picture of the day's suggestions: sparkles on a pink to violet
// disc.
Rectangle {
    id: avatar

    required property real size

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: HomeStyle.suggestions.suggestionsPink }
        GradientStop { position: 1; color: HomeStyle.suggestions.suggestionsViolet }
    }

    SymbolGlyph {
        anchors.centerIn: parent
        width: avatar.size * HomeStyle.suggestions.sparklesShare
        height: width
        name: "sparkles.three"
        color: HomeStyle.textInk
    }
}
