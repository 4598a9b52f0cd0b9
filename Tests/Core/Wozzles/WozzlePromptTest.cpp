#include "Core/Wozzles/WozzlePrompt.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WozzlePromptTest, AddsTheScreenshotAndFileNotesAsParagraphs)
{
    const QString request = QStringLiteral("  Make me a site \n");
    EXPECT_EQ(WozzlePrompt::text(request, false, {}), request);
    EXPECT_EQ(WozzlePrompt::text(request, true, {}), request + QStringLiteral("\n\n(Screenshots of my screen are attached.)"));
    EXPECT_EQ(WozzlePrompt::text(request, true, { QStringLiteral("a.png"), QStringLiteral("b.pdf") }),
        request
            + QStringLiteral("\n\n(Screenshots of my screen are attached.)\n\n(I put these files in your folder: a.png, b.pdf)"));
    EXPECT_EQ(WozzlePrompt::text(request, false, { QStringLiteral("a.png") }),
        request + QStringLiteral("\n\n(I put these files in your folder: a.png)"));
}

} // namespace
} // namespace velkin
