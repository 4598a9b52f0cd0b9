#include "Core/Wozzles/PDFRequestFiles.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace velkin {
namespace {

// An agent folder with a request directory, a page, a subfolder and a
// neighbour folder outside it.
class PDFRequestFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString base = QDir(m_dir.path()).canonicalPath();
        m_root = base + QStringLiteral("/scout");
        m_outside = base + QStringLiteral("/outside");
        QDir().mkpath(m_root + u'/' + PDFRequestFiles::directory.toString());
        QDir().mkpath(m_root + QStringLiteral("/site/deep"));
        QDir().mkpath(m_root + QStringLiteral("/.hidden"));
        QDir().mkpath(m_outside);
        for (const QString& file : { QStringLiteral("/page.html"), QStringLiteral("/site/index.HTML"),
                 QStringLiteral("/.secret.html"), QStringLiteral("/.hidden/page.html") })
            touch(m_root + file);
        touch(m_outside + QStringLiteral("/page.html"));
    }

    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::optional<PDFRequestFiles::Resolved> validate(const QString& input, const QString& output) const
    {
        return PDFRequestFiles::validate({ input, output }, m_root);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_outside;
};

TEST_F(PDFRequestFilesTest, FindsTheAgentFolderFromInsideIt)
{
    EXPECT_EQ(PDFRequestFiles::wozzleRoot(m_root + QStringLiteral("/site/deep")), m_root);
    EXPECT_EQ(PDFRequestFiles::wozzleRoot(m_root + QStringLiteral("/site/./deep/..")), m_root);
    EXPECT_EQ(PDFRequestFiles::wozzleRoot(m_root), m_root);
    EXPECT_EQ(PDFRequestFiles::wozzleRoot(m_outside), std::nullopt);
    // A plain file named ".velkin" does not mark an agent folder.
    touch(m_outside + QStringLiteral("/.velkin"));
    EXPECT_EQ(PDFRequestFiles::wozzleRoot(m_outside), std::nullopt);
}

TEST_F(PDFRequestFilesTest, AcceptsAPageAndAPdfInsideTheFolder)
{
    EXPECT_EQ(validate(m_root + QStringLiteral("/page.html"), m_root + QStringLiteral("/page.pdf")),
        (PDFRequestFiles::Resolved { m_root + QStringLiteral("/page.html"), m_root + QStringLiteral("/page.pdf") }));
    // Upper-case extensions pass; the paths are standardized first.
    EXPECT_EQ(validate(m_root + QStringLiteral("/site/deep/../index.HTML"), m_root + QStringLiteral("/site/./out.PDF")),
        (PDFRequestFiles::Resolved { m_root + QStringLiteral("/site/index.HTML"), m_root + QStringLiteral("/site/out.PDF") }));
}

TEST_F(PDFRequestFilesTest, RefusesEverythingElse)
{
    ASSERT_EQ(
        symlink(qPrintable(m_outside + QStringLiteral("/page.html")), qPrintable(m_root + QStringLiteral("/link.html"))), 0);
    ASSERT_EQ(
        symlink(qPrintable(m_root + QStringLiteral("/page.pdf")), qPrintable(m_root + QStringLiteral("/inside-link.pdf"))), 0);
    ASSERT_EQ(symlink(qPrintable(m_outside), qPrintable(m_root + QStringLiteral("/away"))), 0);
    ASSERT_EQ(mkfifo(qPrintable(m_root + QStringLiteral("/pipe.html")), 0600), 0);
    QDir().mkpath(m_root + QStringLiteral("/folder.html"));
    const QString page = m_root + QStringLiteral("/page.html");
    const QString pdf = m_root + QStringLiteral("/page.pdf");
    const struct {
        const char* why;
        QString input;
        QString output;
    } cases[] = {
        { "a page behind a link out of the folder", m_root + QStringLiteral("/link.html"), pdf },
        { "a PDF path that is a link, even pointing inside", page, m_root + QStringLiteral("/inside-link.pdf") },
        { "a PDF in a linked folder outside", page, m_root + QStringLiteral("/away/out.pdf") },
        { "a page outside", m_outside + QStringLiteral("/page.html"), pdf },
        { "climbing out", m_root + QStringLiteral("/../outside/page.html"), pdf },
        { "a hidden page", m_root + QStringLiteral("/.secret.html"), pdf },
        { "a page in a hidden folder", m_root + QStringLiteral("/.hidden/page.html"), pdf },
        { "a PDF in the request directory", page,
            m_root + u'/' + PDFRequestFiles::directory.toString() + QStringLiteral("/x.pdf") },
        { "a page that is not HTML", m_root + QStringLiteral("/page.txt"), pdf },
        { "a PDF that is not a PDF", page, m_root + QStringLiteral("/page.png") },
        { "a missing page", m_root + QStringLiteral("/missing.html"), pdf },
        { "a page that is a FIFO", m_root + QStringLiteral("/pipe.html"), pdf },
        { "a page that is a folder", m_root + QStringLiteral("/folder.html"), pdf },
        { "a PDF folder that does not exist", page, m_root + QStringLiteral("/nowhere/out.pdf") },
        { "the folder itself as the PDF", page, m_root },
        { "relative paths", QStringLiteral("page.html"), QStringLiteral("page.pdf") },
        { "a PDF name cut short by a NUL", page, page + QChar(0) + QStringLiteral(".pdf") },
        { "a page name with a line feed", m_root + QStringLiteral("/page.html\n"), pdf },
    };
    for (const auto& c : cases)
        EXPECT_EQ(validate(c.input, c.output), std::nullopt) << c.why;
    EXPECT_EQ(PDFRequestFiles::validate({ page, pdf }, m_root + QStringLiteral("/missing")), std::nullopt)
        << "a root that does not exist";
}

TEST(PDFRequestTest, ReadsBothPathsAndNothingLess)
{
    const PDFRequest request { QStringLiteral("/a/page.html"), QStringLiteral("/a/page.pdf") };
    EXPECT_EQ(PDFRequest::fromJson(JSONText::read(JSONText::write(request.toJson()))), request);
    EXPECT_THROW(PDFRequest::fromJson(JSONText::read(R"({"input": "/a/page.html"})")), JSONError);
    EXPECT_THROW(PDFRequest::fromJson(JSONText::read(R"({"input": "/a/page.html", "output": 3})")), JSONError);
}

} // namespace
} // namespace velkin
