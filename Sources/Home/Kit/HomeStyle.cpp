/*
 * Fills in the style that QML reads across the notch and home views, and answers which colour and
 * glyph a file card gets for its kind. The constructor makes one style object per feature and sets
 * the shared values, some from HomeInk and the rest as literals. No method here changes a value
 * afterwards, which is what the CONSTANT properties promise to QML. The two file methods read no
 * stored state, so their answer depends on the number passed in alone.
 */
#include "Home/Kit/HomeStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/Wozzles/WozzleFile.h"
#include "Home/Kit/ChatStyle.h"
#include "Home/Kit/DockStyle.h"
#include "Home/Kit/NotchStyle.h"
#include "Home/Kit/ProfileStyle.h"
#include "Home/Kit/SidePanelStyle.h"
#include "Home/Kit/SuggestionsStyle.h"
#include "Home/Kit/WorkStyle.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

QColor ink(QStringView hex)
{
    return Colors::fromHexOrBlue(hex);
}

// Opacity runs from 0, clear, to 1, opaque: 0.9 gives a white that lets a tenth of what is beneath
// show through.
QColor white(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(opacity);
    return color;
}

} // namespace

// Each feature style takes this object as its parent, so QObject deletes it along with this one.
// Members are initialised in the order the header declares them, whatever the order here, so a new
// value goes in the same place in both.
HomeStyle::HomeStyle(QObject* parent)
    : QObject(parent)
    , m_notch(new NotchStyle(this))
    , m_chat(new ChatStyle(this))
    , m_suggestions(new SuggestionsStyle(this))
    , m_dock(new DockStyle(this))
    , m_work(new WorkStyle(this))
    , m_sidePanel(new SidePanelStyle(this))
    , m_profile(new ProfileStyle(this))
    , m_notchInk(Qt::black)
    , m_textInk(Qt::white)
    , m_dropTargetStroke(2)
    , m_fieldSpacing(8)
    , m_cardInk(ink(HomeInk::card))
    , m_helloGlyphSize(13)
    , m_suggestionButtonHeight(39)
    , m_suggestionLabelSize(15)
    , m_suggestionLabelInk(ink(u"#111111"))
    , m_secondaryTop(Qt::white)
    , m_secondaryBottom(ink(u"#E2E2E2"))
    , m_secondaryBorder(ink(u"#9C9C9C"))
    , m_buttonShadowOpacity(0.35)
    , m_pressedOpacity(0.85)
    , m_disabledOpacity(0.5)
    , m_labelSpacing(8)
    , m_highlightRadius(10)
    , m_hoverInk(ink(HomeInk::hover))
    , m_appsSpacing(6)
    , m_minimumGap(4)
    , m_previewInk(ink(HomeInk::preview))
    , m_unreadInk(ink(HomeInk::unread))
    , m_unreadDotSize(6)
    , m_countSize(11)
    , m_countInset(6)
    , m_countMinimum(17)
    , m_countFill(ink(HomeInk::suggestionsBadge))
    , m_countInk(ink(HomeInk::suggestionsBadgeText))
    , m_secondaryInk(ink(HomeInk::secondary))
    , m_smallGlyphSize(10)
    , m_semiboldGlyph(1.25)
    , m_boldGlyph(1.5)
    , m_fileGlyphInk(ink(u"#6B86B8"))
    , m_capsuleInk(ink(HomeInk::capsule))
    , m_selectedTopInk(ink(HomeInk::selectedTop))
    , m_selectedBottomInk(ink(HomeInk::selectedBottom))
    , m_selectedTitleInk(ink(HomeInk::selectedTitle))
    , m_selectedSecondaryInk(ink(HomeInk::selectedSecondary))
    , m_popoverInk(ink(HomeInk::popover))
    , m_popoverBorderInk(ink(HomeInk::popoverBorder))
    , m_selectedEdgeInk(white(0.9))
    , m_sidebarTitleSize(14)
    , m_sidebarTimeSize(12)
    , m_dimInk(QColor(0, 0, 0, 89))
    , m_confirmRadius(14)
    , m_confirmPadding(20)
    , m_confirmSpacing(14)
    , m_questionWidth(320)
    , m_questionSize(15)
    , m_capsuleButtonHeight(28)
    , m_capsuleButtonPadding(16)
    , m_capsuleButtonTextSize(13)
    , m_capsuleButtonSpacing(10)
    , m_capsulePressedOpacity(0.8)
    , m_deleteFillInk(ink(HomeInk::deleteFill))
{
}

// The kind comes as a plain number. One that matches no case leaves the switch as Other does and
// gets the neutral grey.
QColor HomeStyle::fileFace(int kind) const
{
    switch (WozzleFile::Kind(kind)) {
    case WozzleFile::Kind::Web:
        return ink(u"#DDE8FB");
    case WozzleFile::Kind::Pdf:
        return ink(u"#D8F3E3");
    case WozzleFile::Kind::Image:
        return ink(u"#EFE3FB");
    case WozzleFile::Kind::Other:
        break;
    }
    return ink(u"#ECECEC");
}

QString HomeStyle::fileGlyph(int kind) const
{
    switch (WozzleFile::Kind(kind)) {
    case WozzleFile::Kind::Web:
        return QStringLiteral("globe");
    // Returns on its own, since breaking out as Other does would give a PDF the "doc" glyph.
    case WozzleFile::Kind::Pdf:
        return {};
    case WozzleFile::Kind::Image:
        return QStringLiteral("photo");
    case WozzleFile::Kind::Other:
        break;
    }
    return QStringLiteral("doc");
}

} // namespace velkin
