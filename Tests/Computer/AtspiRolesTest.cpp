/*
 * Checks two pure translations from the accessibility bus: roles, actions and numbers into the AX
 * vocabulary, and an element's frame into the number of an X window. Both are driven with tables
 * of made-up input, so no bus or X server is needed. The window cases depend on how the rectangles
 * lie relative to one another, so moving one can change what another case proves.
 */
#include "Computer/AtspiRoles.h"
#include "Computer/AtspiTree.h"

#include <atspi/atspi-constants.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

QList<quint32> states(std::initializer_list<quint32> set)
{
    // A state set is two 32-bit words, low states first: state 35 would set bit 3 of the second
    // word. States must be below 64, or the index runs past the list.
    QList<quint32> words { 0, 0 };
    for (const quint32 state : set)
        words[state / 32] |= 1u << (state % 32);
    return words;
}

TEST(AtspiRolesTest, TranslatesRolesIntoTheElementRulesVocabulary)
{
    using Role = AtspiRoles::Role;
    // The states matter as well as the role: a text that is editable and multi-line becomes a text
    // area, while the same role with no states is static text.
    const struct {
        quint32 role;
        QList<quint32> states;
        Role translated;
    } cases[] = {
        { ATSPI_ROLE_PASSWORD_TEXT, states({ ATSPI_STATE_EDITABLE }),
            { QStringLiteral("AXTextField"), QStringLiteral("AXSecureTextField") } },
        { ATSPI_ROLE_ENTRY, states({ ATSPI_STATE_EDITABLE, ATSPI_STATE_SINGLE_LINE }),
            { QStringLiteral("AXTextField"), std::nullopt } },
        { ATSPI_ROLE_TEXT, states({ ATSPI_STATE_EDITABLE, ATSPI_STATE_MULTI_LINE }),
            { QStringLiteral("AXTextArea"), std::nullopt } },
        { ATSPI_ROLE_TEXT, states({}), { QStringLiteral("AXStaticText"), std::nullopt } },
        { ATSPI_ROLE_PAGE_TAB, states({}), { QStringLiteral("AXRadioButton"), QStringLiteral("AXTabButton") } },
        { ATSPI_ROLE_LIST_ITEM, states({}), { QStringLiteral("AXRow"), std::nullopt } },
        { ATSPI_ROLE_DOCUMENT_WEB, states({}), { QStringLiteral("AXWebArea"), std::nullopt } },
        { ATSPI_ROLE_FILLER, states({}), { QStringLiteral("AXGroup"), std::nullopt } },
    };
    for (const auto& test : cases)
        EXPECT_EQ(AtspiRoles::translate(test.role, test.states), test.translated) << test.role;
    EXPECT_EQ(AtspiRoles::actionName(u"Press"), QStringLiteral("AXPress"));
    EXPECT_EQ(AtspiRoles::actionName(u"click"), QStringLiteral("AXPress"));
    EXPECT_EQ(AtspiRoles::actionName(u"ShowMenu"), QStringLiteral("AXShowMenu"));
    EXPECT_FALSE(AtspiRoles::actionName(u"SetFocus"));
    EXPECT_EQ(AtspiRoles::numberText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(AtspiRoles::numberText(3), QStringLiteral("3"));
}

TEST(AtspiTreeTest, AWindowNumberNeedsExactlyOneXWindowOrItsFrameWithinTwoPoints)
{
    const QList<AtspiTree::ServerWindow> windows { { 1, QRectF(100, 100, 400, 300), QRectF(100, 100, 400, 300) },
        { 2, QRectF(600, 100, 400, 300), QRectF(600, 100, 400, 300) },
        { 3, QRectF(601, 101, 399, 302), QRectF(601, 101, 399, 302) },
        // Framed by a window manager: a title bar of 24 and borders of 1.
        { 4, QRectF(101, 524, 400, 200), QRectF(100, 500, 402, 225) } };
    // Against window 1 this is off by 2 in x, y and height, which is still within the tolerance.
    EXPECT_EQ(AtspiTree::windowID(QRectF(102, 98, 400, 302), windows), 1u);
    // Window 2 fits exactly, but window 3 is within 2 points too, so the answer is none rather
    // than the closer one.
    EXPECT_FALSE(AtspiTree::windowID(QRectF(600, 100, 400, 300), windows));
    // Three points off in x is one too many for window 1.
    EXPECT_FALSE(AtspiTree::windowID(QRectF(103, 100, 400, 300), windows));
    // A toolkit may give its window's extents with the frame, or without.
    EXPECT_EQ(AtspiTree::windowID(QRectF(100, 500, 402, 225), windows), 4u);
    EXPECT_EQ(AtspiTree::windowID(QRectF(101, 524, 400, 200), windows), 4u);
}

} // namespace
} // namespace velkin
