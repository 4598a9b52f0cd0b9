import QtQuick
import Velkin.Home

// Stands in for the home panel in the notch window that shows it: the black
// body hanging from the notch by its neck, filling the window. The home
// window's own view takes its place.
HomeShape {
    required property notchViewGeometry geometry

    neckWidth: geometry.neckSize.width
    neckHeight: geometry.neckSize.height
    color: HomeStyle.notchInk
}
