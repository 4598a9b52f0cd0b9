#include "Core/Notch/NotchElement.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkin {
namespace {

constexpr quint32 a = 1;
constexpr quint32 b = 2;

TEST(NotchElementTest, EachDisplayShowsTheFirstElementThatApplies)
{
    using Inputs = NotchElementInputs;
    struct Case {
        const char* name;
        std::function<void(Inputs&)> set;
        NotchElement onA;
        NotchElement onB;
    };
    const auto all = [](Inputs& in) {
        in.isExpanded = true;
        in.expandedDisplayID = a;
        in.introBarDisplayID = a;
        in.isTextBoxShown = true;
        in.textBoxDisplayID = a;
        in.isHelloShown = true;
        in.helloDisplayID = a;
        in.isNoticeShown = true;
        in.noticeDisplayID = a;
        in.peekDisplayID = a;
        in.showsRestingMark = true;
        in.isDropTarget = true;
    };
    for (const Case& c : {
             Case { "nothing", [](Inputs&) {}, NotchElement::Pill, NotchElement::Pill },
             Case { "everything on A", all, NotchElement::Home, NotchElement::Resting },
             Case { "home closing on A",
                 [](Inputs& in) {
                     in.homeClosingDisplayID = a;
                     in.showsRestingMark = true;
                 },
                 NotchElement::Home, NotchElement::Resting },
             Case { "home expanded elsewhere",
                 [](Inputs& in) {
                     in.isExpanded = true;
                     in.expandedDisplayID = b;
                 },
                 NotchElement::Pill, NotchElement::Home },
             Case { "intro bar over the pill", [](Inputs& in) { in.introBarDisplayID = a; }, NotchElement::IntroBar,
                 NotchElement::Pill },
             Case { "a closed text box on A does not count",
                 [](Inputs& in) {
                     in.textBoxDisplayID = a;
                     in.showsRestingMark = true;
                 },
                 NotchElement::Resting, NotchElement::Resting },
             Case { "hello over a notice",
                 [](Inputs& in) {
                     in.isHelloShown = in.isNoticeShown = true;
                     in.helloDisplayID = in.noticeDisplayID = a;
                 },
                 NotchElement::Hello, NotchElement::Pill },
             Case { "notice over the peek",
                 [](Inputs& in) {
                     in.isNoticeShown = true;
                     in.noticeDisplayID = in.peekDisplayID = a;
                 },
                 NotchElement::Notice, NotchElement::Pill },
             Case { "peek on B", [](Inputs& in) { in.peekDisplayID = b; }, NotchElement::Pill, NotchElement::Peek },
             Case { "files dragged over the notch", [](Inputs& in) { in.isDropTarget = true; },
                 NotchElement::DropTarget, NotchElement::DropTarget },
         }) {
        Inputs inputs;
        c.set(inputs);
        EXPECT_EQ(NotchElements::choose(inputs, a), c.onA) << c.name;
        EXPECT_EQ(NotchElements::choose(inputs, b), c.onB) << c.name;
    }
}

} // namespace
} // namespace velkin
