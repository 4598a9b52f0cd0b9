#include "Computer/DesktopEntry.h"
#include "Computer/WorkspaceError.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TestProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QByteArray application(const QByteArray& exec)
{
    return "[Desktop Entry]\nType=Application\nName=Recorder\nIcon=velkin-test\nExec=" + exec + "\n";
}

TEST(DesktopEntryTest, AnIdIsANameNeverAPath)
{
    for (const char* id : { "org.gnome.TextEditor", "firefox-esr", "kde4-foo_bar", "a" })
        EXPECT_TRUE(DesktopEntry::isId(QString::fromUtf8(id))) << id;
    for (const char* id : { "", "../../../agents/a1/helper", "a/b", "/usr/share/applications/a", "org..a", ".a", "a.",
             "a b", "caf\u00e9", "a\nb" })
        EXPECT_FALSE(DesktopEntry::isId(QString::fromUtf8(id))) << id;
}

// Entries started through a recorder, a script that writes the arguments it
// was given, NUL after each, to the file named by its first argument.
class DesktopEntryLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // No session bus: GIO would otherwise try to start one to announce
        // each launch.
        m_environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_folder.filePath(u"no-bus"_qs).toUtf8());
        QFile script(m_recorder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nrecord=$1\nshift\n: > \"$record.part\"\n"
                     "for argument in \"$@\"; do printf '%s\\0' \"$argument\" >> \"$record.part\"; done\n"
                     "mv \"$record.part\" \"$record\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }

    DesktopEntry entry(const QByteArray& exec) const
    {
        return DesktopEntry::parse(u"recorder"_qs, m_entryPath,
            application(QFile::encodeName(m_recorder) + ' ' + QFile::encodeName(m_record) + ' ' + exec));
    }

    // The arguments the program was started with.
    std::optional<QStringList> recorded()
    {
        if (!waitUntil([this] { return QFile::exists(m_record); }, 5s))
            return std::nullopt;
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        arguments.removeLast();
        file.remove();
        return arguments;
    }

    QTemporaryDir m_folder;
    ScopedEnvironment m_environment;
    const QString m_recorder = m_folder.filePath(u"recorder"_qs);
    const QString m_record = m_folder.filePath(u"record"_qs);
    const QString m_entryPath = m_folder.filePath(u"Recorder's 100%u.desktop"_qs);
    const QString m_file = m_folder.filePath(u"my file's.txt"_qs);
};

// What each Exec line gives the program for a local file and for a web
// link ("<link>" stands for the file's path or the link); nothing where it
// does not take the link, which is then refused rather than lost.
TEST_F(DesktopEntryLaunchTest, ExecLinesHandOverTheLinkExactlyWhereTheirFieldCodesTakeIt)
{
    const QUrl web(u"https://example.com/a b?q='x';$(id)&r=%41"_qs);
    const struct {
        QByteArray exec;
        QStringList forFile;
        std::optional<QStringList> forWeb;
    } cases[] = {
        { "%u", { u"<link>"_qs }, QStringList { u"<link>"_qs } },
        { "%U", { u"<link>"_qs }, QStringList { u"<link>"_qs } },
        { "--url=%u", { u"--url=<link>"_qs }, QStringList { u"--url=<link>"_qs } },
        { "%f", { u"<link>"_qs }, std::nullopt },
        { "%F", { u"<link>"_qs }, std::nullopt },
        // The first link code takes the link; a later one gets nothing.
        { "%f %u", { u"<link>"_qs }, std::nullopt },
        { "%u %f", { u"<link>"_qs }, QStringList { u"<link>"_qs } },
        // No code takes the link: a local file goes after the arguments.
        { "%%u", { u"%u"_qs, u"<link>"_qs }, std::nullopt },
        { "%%", { u"%"_qs, u"<link>"_qs }, std::nullopt },
        { "", { u"<link>"_qs }, std::nullopt },
        // Quoting, and the two levels of escaping of a quoted argument.
        { R"("two words" "say \\"hi\\"" "\\$HOME" "back\\\\slash" %u)",
            { u"two words"_qs, u"say \"hi\""_qs, u"$HOME"_qs, u"back\\slash"_qs, u"<link>"_qs },
            QStringList { u"two words"_qs, u"say \"hi\""_qs, u"$HOME"_qs, u"back\\slash"_qs, u"<link>"_qs } },
        { "%i %c %k %u", { u"--icon"_qs, u"velkin-test"_qs, u"Recorder"_qs, m_entryPath, u"<link>"_qs },
            QStringList { u"--icon"_qs, u"velkin-test"_qs, u"Recorder"_qs, m_entryPath, u"<link>"_qs } },
        // The deprecated codes are dropped.
        { "%d %D %n %N %v %m %u", { u"<link>"_qs }, QStringList { u"<link>"_qs } },
    };
    const auto withLink = [](QStringList arguments, const QString& link) {
        arguments.replaceInStrings(u"<link>"_qs, link);
        return arguments;
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.exec.toStdString());
        const DesktopEntry recorder = entry(test.exec);
        EXPECT_TRUE(recorder.takesLink(QUrl::fromLocalFile(m_file)));
        recorder.launch(QUrl::fromLocalFile(m_file));
        EXPECT_EQ(recorded(), withLink(test.forFile, m_file));
        EXPECT_EQ(recorder.takesLink(web), test.forWeb.has_value());
        if (test.forWeb) {
            recorder.launch(web);
            EXPECT_EQ(recorded(), withLink(*test.forWeb, web.toString(QUrl::FullyEncoded)));
        } else {
            EXPECT_THROW(recorder.launch(web), WorkspaceError);
        }
    }
}

TEST_F(DesktopEntryLaunchTest, ANewWindowTakesTheLinkAfterTheEntrysOwnArguments)
{
    const QUrl web(u"https://example.com/"_qs);
    entry("--private %U").launchInNewWindow(web);
    EXPECT_EQ(recorded(), (QStringList { u"--private"_qs, u"--new-window"_qs, web.toString() }));
}

// Hostile entries are refused when read, so nothing of them ever runs; a
// link too long to hand over is refused before anything starts.
TEST_F(DesktopEntryLaunchTest, HostileEntriesAndLinksAreRefusedBeforeAnythingRuns)
{
    const QByteArray recorder = QFile::encodeName(m_recorder) + ' ' + QFile::encodeName(m_record);
    // A program that a link would complete; GIO finds it installed.
    const QString completed = m_folder.filePath(u"%u"_qs);
    ASSERT_TRUE(QFile::copy(m_recorder, completed));
    QByteArray manyArguments = recorder;
    for (int index = 0; index < 10'000; ++index)
        manyArguments += " a";
    const struct {
        const char* why;
        QByteArray contents;
    } cases[] = {
        { "10 MB", application(recorder) + "X-Padding=" + QByteArray(10 << 20, 'a') + '\n' },
        { "a NUL byte", application(recorder).replace("Name=Recorder", QByteArray("Name=Rec\0order", 14)) },
        { "invalid UTF-8", application(recorder).replace("Name=Recorder", "Name=Rec\xff\xfeorder") },
        { "10,000 arguments", application(manyArguments) },
        { "a field code as the program", application("%U") },
        { "a quoted field code as the program", application("\"%f\" " + recorder) },
        { "a program ending in a field code", application(QFile::encodeName(completed) + ' ' + QFile::encodeName(m_record)) },
        { "an unclosed quote", application("\"" + recorder) },
        { "a program that is not installed", application("/nonexistent/program %u") },
        { "no command", "[Desktop Entry]\nType=Application\nName=Recorder\n" },
        { "a link, not an application", application(recorder).replace("Type=Application", "Type=Link") },
        { "a hidden entry", application(recorder) + "Hidden=true\n" },
        { "no entry at all", "Exec=" + recorder + "\n" },
    };
    for (const auto& test : cases)
        EXPECT_THROW(DesktopEntry::parse(u"recorder"_qs, m_entryPath, test.contents), WorkspaceError) << test.why;

    const DesktopEntry taker = entry("%u");
    EXPECT_THROW(taker.launch(QUrl(u"https://example.com/?q="_qs + QString(1 << 20, u'x'))), WorkspaceError);
    EXPECT_THROW(taker.launchInNewWindow(QUrl(u"https://example.com/?q="_qs + QString(1 << 20, u'x'))), WorkspaceError);
    EXPECT_FALSE(happensWithin([this] { return QFile::exists(m_record); }, 200ms)) << "nothing ran";
}

} // namespace
} // namespace velkin
