/*
 * Fills the inks and texts of the chat page's style from shared constants; the plain numbers keep
 * the defaults given in the header.
 */
#include "Home/Kit/WorkStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/WozzleIntroNotes.h"
#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

namespace {

// QColor parses the text itself and there is no fallback colour: a string it cannot read gives an
// invalid QColor. The text is first copied into a QString.
QColor workInk(QStringView hex) { return QColor(hex.toString()); }

} // namespace

// Fields with a default in the header are left out on purpose of clarity: an entry here would
// override that default.
WorkStyle::WorkStyle(QObject* parent)
    : QObject(parent)
    , m_progressInk(workInk(HomeInk::progress))
    , m_progressLineInk(workInk(HomeInk::progressLine))
    , m_failedInk(workInk(HomeInk::failedText))
    , m_copyTip(QStringLiteral("Copy"))
    , m_cardInk(workInk(HomeInk::questionCard))
    , m_detailInk(workInk(HomeInk::detailText))
    , m_allowText(WozzleCopy::allow.toString())
    , m_dontAllowText(WozzleCopy::dontAllow.toString())
    , m_answerHint(WozzleCopy::answerHint.toString())
    , m_nextStepsLabel(WozzleCopy::nextSteps.toString())
    , m_chipInk(workInk(HomeInk::chip))
    , m_chipTextInk(workInk(HomeInk::chipText))
    , m_chipBorder(workInk(HomeInk::chipBorder))
    , m_panelInk(QColor::fromRgbF(1, 1, 1, 0.6f))
    , m_fileNameInk(workInk(HomeInk::noteText))
    , m_kindLineInk(workInk(HomeInk::kindLine))
    , m_suggestedLabel(WozzleCopy::suggestedLabel.toString())
    , m_suggestedLabelInk(workInk(HomeInk::suggestedLabel))
    , m_keepItGoing(WozzleIntroNotes::keepItGoing.toString())
    , m_noteSendFill(workInk(HomeInk::noteSend))
    , m_noteSendInk(workInk(HomeInk::noteSendInk))
{
}

} // namespace velkin
