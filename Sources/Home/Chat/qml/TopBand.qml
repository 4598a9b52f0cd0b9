import QtQuick
import Velkin.Home

// The top of the page column, fading from black into the column so that
// content slides out of sight under the header. Takes no clicks.
Rectangle {
    height: HomeStyle.chat.bandHeight
    gradient: Gradient {
        GradientStop { position: 0; color: HomeStyle.notchInk }
        GradientStop { position: HomeStyle.chat.bandMidStop; color: HomeStyle.chat.bandMidInk }
        GradientStop { position: 1; color: HomeStyle.chat.contentInk }
    }
}
