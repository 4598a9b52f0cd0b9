/*
 * Checks the text form of a permission page, which is written by stage() and parsed by
 * fromStage(). The two must be inverses for each page, since PermissionProgress resumes a walk
 * from such a text. Parsing splits at dots and returns no page when the pieces do not match
 * exactly.
 */
#include "Core/Permissions/PermissionPage.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// Builds the 17 pages from the kinds and phases: two single ones, each kind in four phases and
// three check phases.
QList<PermissionPage> everyPage()
{
    QList<PermissionPage> pages { PermissionPage::intro(), PermissionPage::allSet() };
    for (const PermissionKind kind : PermissionKinds::all) {
        for (const StepPhase phase : { StepPhase::Ask, StepPhase::Waiting, StepPhase::Open, StepPhase::Granted })
            pages << PermissionPage::step(kind, phase);
    }
    for (const CheckPhase check : { CheckPhase::Ask, CheckPhase::Checking, CheckPhase::Failed })
        pages << PermissionPage::completeScreenAccess(check);
    return pages;
}

TEST(PermissionPageTest, EveryPageReadsItsStageBack)
{
    for (const PermissionPage& page : everyPage())
        EXPECT_EQ(PermissionPage::fromStage(page.stage()), page) << qPrintable(page.stage());
    // Pins the literal names too, because a round trip alone would still pass if both directions
    // changed together.
    EXPECT_EQ(PermissionPage::step(PermissionKind::ScreenRecording, StepPhase::Open).stage(), u"step.screenRecording.open"_s);
    EXPECT_EQ(PermissionPage::completeScreenAccess(CheckPhase::Checking).stage(), u"complete.checking"_s);
}

TEST(PermissionPageTest, ReadsStagesPieceByPiece)
{
    // Empty pieces are skipped, so a doubled, leading or trailing dot does no harm. Case, the
    // number of pieces and each name must match: "step.accessibility" has too few and
    // "intro.allSet" too many.
    const struct {
        QString stage;
        std::optional<PermissionPage> page;
    } cases[] = {
        { u"step..microphone.ask"_s, PermissionPage::step(PermissionKind::Microphone, StepPhase::Ask) },
        { u"intro."_s, PermissionPage::intro() },
        { u".allSet"_s, PermissionPage::allSet() },
        { u"step.accessibility"_s, std::nullopt },
        { u"step.accessibility.ask.more"_s, std::nullopt },
        { u"step.Accessibility.ask"_s, std::nullopt },
        { u"step.camera.ask"_s, std::nullopt },
        { u"complete.done"_s, std::nullopt },
        { u"complete"_s, std::nullopt },
        { u"Intro"_s, std::nullopt },
        { u"intro.allSet"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u"..."_s, std::nullopt },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(PermissionPage::fromStage(testCase.stage), testCase.page) << qPrintable(testCase.stage);
}

} // namespace
} // namespace velkin
