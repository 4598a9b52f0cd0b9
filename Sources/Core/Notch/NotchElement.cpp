#include "Core/Notch/NotchElement.h"

namespace velkin::NotchElements {

NotchElement choose(const NotchElementInputs& inputs, quint32 displayID)
{
    const std::optional<quint32> here = displayID;
    if ((inputs.isExpanded && inputs.expandedDisplayID == here) || inputs.homeClosingDisplayID == here)
        return NotchElement::Home;
    if (inputs.introBarDisplayID == here)
        return NotchElement::IntroBar;
    if (inputs.isTextBoxShown && inputs.textBoxDisplayID == here)
        return NotchElement::TextBox;
    if (inputs.isHelloShown && inputs.helloDisplayID == here)
        return NotchElement::Hello;
    if (inputs.isNoticeShown && inputs.noticeDisplayID == here)
        return NotchElement::Notice;
    if (inputs.peekDisplayID == here)
        return NotchElement::Peek;
    if (inputs.showsRestingMark)
        return NotchElement::Resting;
    if (inputs.isDropTarget)
        return NotchElement::DropTarget;
    return NotchElement::Pill;
}

} // namespace velkin::NotchElements
