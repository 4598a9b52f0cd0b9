#include "Core/Notch/WozzleFileLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// agent/ holds report.pdf, docs/notes.md and links: one to a file outside,
// one to a file inside and one to the folder above. Beside agent/ lie
// secret.txt and agent-old/, whose name starts like the agent folder's.
class WozzleFileLocationTest : public ::testing::Test {
protected:
    WozzleFileLocationTest()
    {
        QDir top(root.path());
        top.mkpath(u"agent/docs"_s);
        top.mkpath(u"agent-old"_s);
        for (const QString& name : { u"agent/report.pdf"_s, u"agent/docs/notes.md"_s, u"secret.txt"_s,
                 u"agent-old/a.pdf"_s }) {
            QFile file(root.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        QFile::link(root.filePath(u"secret.txt"_s), folder() + u"/out.txt"_s);
        QFile::link(folder() + u"/report.pdf"_s, folder() + u"/alias.pdf"_s);
        QFile::link(root.path(), folder() + u"/up"_s);
    }

    QString folder() const { return root.filePath(u"agent"_s); }
    QString real(const QString& name) const { return QFileInfo(root.filePath(name)).canonicalFilePath(); }

    QTemporaryDir root;
};

TEST_F(WozzleFileLocationTest, AFileInsideTheFolderIsFoundWithItsLinksResolved)
{
    EXPECT_EQ(WozzleFileLocation::resolve(folder(), u"report.pdf"_s), real(u"agent/report.pdf"_s));
    EXPECT_EQ(WozzleFileLocation::resolve(folder(), u"docs/../docs/notes.md"_s), real(u"agent/docs/notes.md"_s));
    EXPECT_EQ(WozzleFileLocation::resolve(folder(), u"alias.pdf"_s), real(u"agent/report.pdf"_s));
    // The folder named through a link resolves the same way.
    QFile::link(folder(), root.filePath(u"shortcut"_s));
    EXPECT_EQ(WozzleFileLocation::resolve(root.filePath(u"shortcut"_s), u"report.pdf"_s), real(u"agent/report.pdf"_s));
}

TEST_F(WozzleFileLocationTest, AnythingOutsideTheFolderOrMissingIsNotFound)
{
    for (const QString& relative : { u"../secret.txt"_s, root.filePath(u"secret.txt"_s), u"out.txt"_s,
             u"up/secret.txt"_s, u"../agent-old/a.pdf"_s, u"missing.pdf"_s, u""_s, u"."_s })
        EXPECT_FALSE(WozzleFileLocation::resolve(folder(), relative)) << relative.toStdString();
    EXPECT_FALSE(WozzleFileLocation::resolve(u"agent"_s, u"report.pdf"_s)) << "a relative folder";
    EXPECT_FALSE(WozzleFileLocation::resolve({}, u"report.pdf"_s));
    EXPECT_FALSE(WozzleFileLocation::resolve(root.filePath(u"gone"_s), u"report.pdf"_s));
}

} // namespace
} // namespace velkin
