import QtQuick
import Velkin.Home

// The top of the page column, fading from black into the column so that
// content slides out of sight under the header. Takes no clicks. Where the
// column meets the body's edge, the band rounds its corner with the body's
// silhouette.
Item {
    id: band

    property bool roundsLeft: false
    property bool roundsRight: false
    readonly property bool rounds: roundsLeft || roundsRight

    height: HomeStyle.chat.bandHeight

    Gradient {
        id: fade
        GradientStop { position: 0; color: HomeStyle.notchInk }
        GradientStop { position: HomeStyle.chat.bandMidStop; color: HomeStyle.chat.bandMidInk }
        GradientStop { position: 1; color: HomeStyle.chat.contentInk }
    }

    // Rounded at every corner; a square half covers each side that meets a
    // neighbour. The band ends in the column's ink, so its rounded bottom
    // corners do not show.
    Rectangle {
        anchors.fill: parent
        radius: band.rounds ? HomeStyle.chat.bodyRadius : 0
        gradient: fade
    }
    Rectangle {
        visible: band.rounds && !band.roundsLeft
        width: parent.width / 2
        height: parent.height
        gradient: fade
    }
    Rectangle {
        visible: band.rounds && !band.roundsRight
        x: parent.width / 2
        width: parent.width / 2
        height: parent.height
        gradient: fade
    }
}
