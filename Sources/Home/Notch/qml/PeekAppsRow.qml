import QtQuick
import QtQuick.Layouts
import Velkin.Home
import Velkin.SharedUI

// The connected apps in the quick peek: up to eight icons, how many more,
// and the Apps chip.
RowLayout {
    id: row

    required property QuickPeekPresenter presenter
    required property bool drawsStatically

    spacing: HomeStyle.appsSpacing

    Repeater {
        model: row.presenter.apps

        SourceAppIcon {
            required property url logo
            required property string symbol

            logoSource: logo
            glyph: symbol
            drawsStatically: row.drawsStatically
        }
    }

    Text {
        visible: text.length > 0
        text: row.presenter.moreApps
        color: HomeStyle.secondaryInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.countSize
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: HomeStyle.minimumGap
    }

    PeekChip {
        leadingGlyph: "powerplug"
        text: row.presenter.appsTitle
        trailingGlyph: "plus"
    }
}
