/*
 * Converts the settings palette from its SettingsInk entries to QColor values once, as the style
 * object is built. Nothing here runs afterwards: QML reads the stored colours through the
 * properties declared in the header. The type sizes are absent because they get their values where
 * they are declared.
 */
#include "SettingsPages/SettingsStyle.h"

#include "Core/Settings/SettingsInk.h"
#include "SharedUI/Colors.h"

namespace velkin {

// Each colour takes the SettingsInk entry of the same name, so the list can be checked line by
// line. A new colour needs a field and a property in the header and a line here; without the line
// the code still compiles, but the field stays a default QColor, which is invalid. Keep the lines
// in the order of the fields, since that is the order in which C++ initialises them.
SettingsStyle::SettingsStyle(QObject* parent)
    : QObject(parent)
    , m_sidebar(Colors::fromHexOrBlue(SettingsInk::sidebar))
    , m_content(Colors::fromHexOrBlue(SettingsInk::content))
    , m_hairline(Colors::fromHexOrBlue(SettingsInk::hairline))
    , m_back(Colors::fromHexOrBlue(SettingsInk::back))
    , m_account(Colors::fromHexOrBlue(SettingsInk::account))
    , m_monogram(Colors::fromHexOrBlue(SettingsInk::monogram))
    , m_selectedRow(Colors::fromHexOrBlue(SettingsInk::selectedRow))
    , m_hoverRow(Colors::fromHexOrBlue(SettingsInk::hoverRow))
    , m_navText(Colors::fromHexOrBlue(SettingsInk::navText))
    , m_sectionLabel(Colors::fromHexOrBlue(SettingsInk::sectionLabel))
    , m_footer(Colors::fromHexOrBlue(SettingsInk::footer))
    , m_subtitle(Colors::fromHexOrBlue(SettingsInk::subtitle))
    , m_card(Colors::fromHexOrBlue(SettingsInk::card))
    , m_cardBorder(Colors::fromHexOrBlue(SettingsInk::cardBorder))
    , m_divider(Colors::fromHexOrBlue(SettingsInk::divider))
    , m_rowDetail(Colors::fromHexOrBlue(SettingsInk::rowDetail))
    , m_rowHover(Colors::fromHexOrBlue(SettingsInk::rowHover))
    , m_toggleOff(Colors::fromHexOrBlue(SettingsInk::toggleOff))
    , m_knobOff(Colors::fromHexOrBlue(SettingsInk::knobOff))
    , m_chip(Colors::fromHexOrBlue(SettingsInk::chip))
    , m_chipText(Colors::fromHexOrBlue(SettingsInk::chipText))
    , m_field(Colors::fromHexOrBlue(SettingsInk::field))
    , m_placeholder(Colors::fromHexOrBlue(SettingsInk::placeholder))
    , m_selectionRing(Colors::fromHexOrBlue(SettingsInk::selectionRing))
    , m_meterIdle(Colors::fromHexOrBlue(SettingsInk::meterIdle))
    , m_whiteTop(Colors::fromHexOrBlue(SettingsInk::whiteTop))
    , m_whiteBottom(Colors::fromHexOrBlue(SettingsInk::whiteBottom))
    , m_whiteEdge(Colors::fromHexOrBlue(SettingsInk::whiteEdge))
    , m_darkLabel(Colors::fromHexOrBlue(SettingsInk::darkLabel))
    , m_blueLabel(Colors::fromHexOrBlue(SettingsInk::blueLabel))
    , m_readyDot(Colors::fromHexOrBlue(SettingsInk::readyDot))
    , m_reconnectDot(Colors::fromHexOrBlue(SettingsInk::reconnectDot))
    , m_statusText(Colors::fromHexOrBlue(SettingsInk::statusText))
    , m_danger(Colors::fromHexOrBlue(SettingsInk::danger))
    , m_unchosenMark(Colors::fromHexOrBlue(SettingsInk::unchosenMark))
    , m_label(Colors::fromHexOrBlue(SettingsInk::label))
    , m_black(Colors::fromHexOrBlue(SettingsInk::black))
    , m_reddit(Colors::fromHexOrBlue(SettingsInk::reddit))
    , m_whatsApp(Colors::fromHexOrBlue(SettingsInk::whatsApp))
{
}

} // namespace velkin
