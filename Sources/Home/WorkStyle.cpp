/*
 * Gathers the colours and texts for showing work into one object, converting shared constants
 * once, at construction.
 */
#include "Home/WorkStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/WozzleIntroNotes.h"
#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

namespace {

// QColor parses a QString, so the view is copied first. Text that Qt cannot parse gives an invalid
// colour and no error.
QColor ink(QStringView hex) { return QColor(hex.toString()); }

} // namespace

// Nearly all values come from the shared constants; the panel colour, white at 0.6 opacity, and
// the copy tip are written out here.
WorkStyle::WorkStyle(QObject* parent)
    : QObject(parent)
    , m_progressInk(ink(HomeInk::progress))
    , m_progressLineInk(ink(HomeInk::progressLine))
    , m_failedInk(ink(HomeInk::failedText))
    , m_copyTip(QStringLiteral("Copy"))
    , m_cardInk(ink(HomeInk::questionCard))
    , m_detailInk(ink(HomeInk::detailText))
    , m_allowText(WozzleCopy::allow.toString())
    , m_dontAllowText(WozzleCopy::dontAllow.toString())
    , m_answerHint(WozzleCopy::answerHint.toString())
    , m_nextStepsLabel(WozzleCopy::nextSteps.toString())
    , m_chipInk(ink(HomeInk::chip))
    , m_chipTextInk(ink(HomeInk::chipText))
    , m_chipBorder(ink(HomeInk::chipBorder))
    , m_panelInk(QColor::fromRgbF(1, 1, 1, 0.6f))
    , m_fileNameInk(ink(HomeInk::noteText))
    , m_kindLineInk(ink(HomeInk::kindLine))
    , m_suggestedLabel(WozzleCopy::suggestedLabel.toString())
    , m_suggestedLabelInk(ink(HomeInk::suggestedLabel))
    , m_keepItGoing(WozzleIntroNotes::keepItGoing.toString())
    , m_noteSendFill(ink(HomeInk::noteSend))
    , m_noteSendInk(ink(HomeInk::noteSendInk))
{
}

} // namespace velkin
