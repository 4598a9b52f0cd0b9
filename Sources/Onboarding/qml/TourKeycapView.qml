import QtQuick
import Velkin.Onboarding

// One keycap, `size` points square; its shadow or glow spills outside.
Item {
    id: key

    required property tourKeyFace face
    required property color color
    // 0 dark to 1 lit; the face's own state unless the key fades.
    property real light: face.held ? 1 : 0
    property real size: 84
    property real radius: -1
    property real glyphSize: -1
    property real labelSize: -1

    width: size
    height: size
    Accessible.role: Accessible.StaticText
    Accessible.name: face.name

    TourKeycap {
        x: -margin
        y: -margin
        width: key.size + 2 * margin
        height: key.size + 2 * margin
        glyph: key.face.glyph
        label: key.face.label
        light: key.light
        color: key.color
        capSize: key.size
        radius: key.radius
        glyphSize: key.glyphSize
        labelSize: key.labelSize
    }
}
