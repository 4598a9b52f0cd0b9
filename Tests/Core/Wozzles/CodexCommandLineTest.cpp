#include "Core/Wozzles/CodexCommandLine.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

WozzleRunRequest request(std::optional<QString> thread, QStringList images)
{
    return { u"/agents/ada"_qs, u"model-1"_qs, u"task"_qs, u"Do it"_qs, std::move(images), std::move(thread),
        std::nullopt };
}

TEST(CodexCommandLineTest, AFreshThreadNamesItsFolderAndAResumedOneItsThread)
{
    EXPECT_EQ(CodexCommandLine::arguments(request(std::nullopt, {})),
        (QStringList { u"exec"_qs, u"--json"_qs, u"--skip-git-repo-check"_qs, u"--cd"_qs, u"/agents/ada"_qs, u"-m"_qs,
            u"model-1"_qs, u"-"_qs }));
    EXPECT_EQ(CodexCommandLine::arguments(request(u"t-1"_qs, { u"/a.jpg"_qs, u"/b.jpg"_qs })),
        (QStringList { u"exec"_qs, u"resume"_qs, u"t-1"_qs, u"--json"_qs, u"--skip-git-repo-check"_qs, u"-m"_qs,
            u"model-1"_qs, u"-i"_qs, u"/a.jpg"_qs, u"-i"_qs, u"/b.jpg"_qs, u"-"_qs }));
}

TEST(CodexCommandLineTest, TheEnvironmentIsBuiltFromNothingButFiveInheritedNames)
{
    const QMap<QString, QString> base { { u"HOME"_qs, u"/home/ada"_qs }, { u"USER"_qs, u"ada"_qs },
        { u"SECRET_TOKEN"_qs, u"x"_qs }, { u"PATH"_qs, u"/evil"_qs } };
    const QMap<QString, QString> expected { { u"HOME"_qs, u"/home/ada"_qs }, { u"USER"_qs, u"ada"_qs },
        { u"PATH"_qs, u"/tools:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"_qs }, { u"CODEX_HOME"_qs, u"/codex"_qs },
        { u"TESSARY_AGENT_TOKEN"_qs, u"sign-in"_qs }, { u"TESSARY_TASK_ID"_qs, u"task"_qs },
        { u"TESSARY_COMPUTER_SOCKET"_qs, u"/data/computer.sock"_qs }, { u"TESSARY_COMPUTER_TOKEN"_qs, u"run"_qs } };
    EXPECT_EQ(CodexCommandLine::environment(u"/codex"_qs, { u"/tools"_qs }, u"sign-in"_qs, u"task"_qs,
                  CodexCommandLine::Computer { u"/data/computer.sock"_qs, u"run"_qs }, base),
        expected);
    const auto without = CodexCommandLine::environment(u"/codex"_qs, {}, u""_qs, u"task"_qs, std::nullopt, {});
    EXPECT_EQ(without.value(u"PATH"_qs), u"/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"_qs);
    EXPECT_FALSE(without.contains(u"TESSARY_COMPUTER_TOKEN"_qs));
    EXPECT_FALSE(without.contains(u"LANG"_qs));
}

} // namespace
} // namespace velkin
