#pragma once

#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <memory>

namespace velkin {

// An onboarding child program on a private desktop of two screens 800 x 600
// side by side, driven with xdotool as a user would.
class OnboardingDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<TwoScreenDesktop>();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // The child, over settings in a file of the test's own folder, with
    // any further arguments.
    void startHost(const char* program, const QStringList& more = {})
    {
        host = std::make_unique<TestProcess>(QString::fromLocal8Bit(program),
            QStringList { folder.filePath(QStringLiteral("preferences.json")) } + more, desktop->childEnvironment());
    }

    QByteArray xdotool(const QStringList& arguments) { return desktop->server().run(QStringLiteral("xdotool"), arguments); }

    // Reads the host's lines until `line` comes, each within `patience`;
    // false when it does not.
    bool waitFor(const QByteArray& line, std::chrono::milliseconds patience = std::chrono::seconds(10))
    {
        for (QByteArray read = host->readLine(patience); !read.isEmpty(); read = host->readLine(patience)) {
            lines.append(read);
            if (read == line)
                return true;
        }
        return false;
    }

    QList<QRect> frames(const QString& title) const
    {
        try {
            return XWindows::shownFrames(desktop->server(), title);
        } catch (const TestEnvironmentError&) {
            return {}; // a window that went between the search and the look
        }
    }

    // After the guard that drops clicks right after a step change.
    void click(int x, int y)
    {
        QThread::msleep(450);
        xdotool({ QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
            QStringLiteral("1") });
    }

    std::unique_ptr<TwoScreenDesktop> desktop;
    QTemporaryDir folder;
    std::unique_ptr<TestProcess> host;
    QList<QByteArray> lines;
};

} // namespace velkin
