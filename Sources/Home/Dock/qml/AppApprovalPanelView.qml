import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The ask to allow an app action, with room around the card for its shadow.
Item {
    id: panel

    required property AppApprovalPresenter card

    implicitWidth: view.implicitWidth + 2 * HomeStyle.dock.approvalMargin
    implicitHeight: view.implicitHeight + 2 * HomeStyle.dock.approvalMargin

    AppApprovalCardView {
        id: view
        x: HomeStyle.dock.approvalMargin
        y: HomeStyle.dock.approvalMargin
        card: panel.card
    }
}
