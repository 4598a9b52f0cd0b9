/*
 * Checks two readers of the window in front: one gives a browser page's title and address, the
 * other the text of the open document. SetUp() builds a browser window for pid 7 whose real page
 * comes after 500 tabs and a toolbar with a web area of its own. The tests then steer the readers
 * by changing the addresses of nodes: a file address on the window sends the document reader to
 * the disk, and without one it gathers the page's text. The last test hands files straight to the
 * static document() function and needs no tree.
 */
#include "Computer/FrontDocumentReader.h"
#include "Computer/FrontPageReader.h"
#include "TestSupport/FakeAccessibilityTree.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Text nodes carry their text in the value; containers leave it unset, which differs from an empty
// string.
NodeAttributes role(const QString& name, std::optional<QString> value = std::nullopt)
{
    NodeAttributes attributes;
    attributes.role = name;
    attributes.value = std::move(value);
    return attributes;
}

// A one-page PDF whose page shows `text` (ASCII, no parentheses).
QByteArray pdf(const QByteArray& text)
{
    // The text becomes a PDF string literal between parentheses, which is why a parenthesis inside
    // it would end or unbalance the string. It is drawn near the top left of the 612 by 792 page.
    const QByteArray stream = "BT /F1 24 Tf 72 720 Td (" + text + ") Tj ET";
    // An object's number is its position plus one, and references such as "5 0 R" rely on that, so
    // reordering the list breaks the document. The stream's Length is taken from the actual bytes.
    const QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
    };
    QByteArray document = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, because the cross-reference table wants the byte
        // where it starts. The first one starts at 9, the length of the header line.
        offsets.append(document.size());
        document += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = document.size();
    // Five objects give a count of 6, since the table begins with the free entry for object 0.
    document += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes, so the offset is padded to ten digits (9 becomes
    // 0000000009) and the space before the line break has to stay.
    for (const qsizetype offset : offsets)
        document += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    document += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return document;
}

// A browser (pid 7) whose focused window holds tabs, a toolbar and a page.
class FrontReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccessibilityWindow window;
        window.node = FakeAccessibilityTree::node(QStringLiteral("w"));
        window.title = QStringLiteral("News - Browser");
        window.isFocused = true;
        // Pid 7 alone has a window; asking for another pid shows what the readers do without one.
        tree.windowsOf[7] = { window };
        tree.attributesOf[QStringLiteral("w")] = role(QStringLiteral("AXWindow"));
        tree.childrenOf[QStringLiteral("w")] = { QStringLiteral("tabs"), QStringLiteral("toolbar"),
            QStringLiteral("page") };
        tree.attributesOf[QStringLiteral("tabs")] = role(QStringLiteral("AXTabGroup"));
        // Puts many nodes ahead of the page, so a reader that spent its search on the tabs would
        // not reach it.
        for (int i = 0; i < 500; ++i) {
            tree.childrenOf[QStringLiteral("tabs")].append(QStringLiteral("tab%1").arg(i));
            tree.attributesOf[QStringLiteral("tab%1").arg(i)] = role(QStringLiteral("AXRadioButton"));
        }
        tree.attributesOf[QStringLiteral("toolbar")] = role(QStringLiteral("AXToolbar"));
        // A web area that comes before the real page in document order but has no address. A
        // reader that looked inside toolbars would stop here and return no URL.
        tree.childrenOf[QStringLiteral("toolbar")] = { QStringLiteral("fake-page") };
        tree.attributesOf[QStringLiteral("fake-page")] = role(QStringLiteral("AXWebArea"));
        tree.attributesOf[QStringLiteral("page")] = role(QStringLiteral("AXWebArea"));
        tree.childrenOf[QStringLiteral("page")] = { QStringLiteral("p1"), QStringLiteral("p2") };
        // The spaces around the word check that texts are trimmed, and the child below checks that
        // text nested in a text node is gathered too.
        tree.attributesOf[QStringLiteral("p1")] = role(QStringLiteral("AXStaticText"), QStringLiteral("  Hello "));
        tree.childrenOf[QStringLiteral("p1")] = { QStringLiteral("p1a") };
        tree.attributesOf[QStringLiteral("p1a")] = role(QStringLiteral("AXStaticText"), QStringLiteral("inner"));
        tree.attributesOf[QStringLiteral("p2")] = role(QStringLiteral("AXStaticText"), QStringLiteral("world"));
        tree.addressOf[QStringLiteral("page")] = QStringLiteral("https://news.example/today");
    }

    FakeAccessibilityTree tree;
    FakeClock clock;
};

TEST_F(FrontReadersTest, ThePageReaderFindsTheWebAreaPastTabsButNotInsideToolbars)
{
    FrontPageReader reader(tree, clock);
    const FrontPageReader::Page page = runAsync(reader.frontPage(7));
    EXPECT_EQ(page.title, QStringLiteral("News - Browser"));
    EXPECT_EQ(page.url, QUrl(QStringLiteral("https://news.example/today")));

    // An address that does not parse leaves the URL unset. A process without windows gives an
    // empty page, not an error.
    tree.addressOf[QStringLiteral("page")] = QStringLiteral("not a url at all");
    EXPECT_FALSE(runAsync(reader.frontPage(7)).url);
    EXPECT_EQ(runAsync(reader.frontPage(8)), FrontPageReader::Page {});
}

TEST_F(FrontReadersTest, TheDocumentReaderReadsTheNamedFileElseThePagesText)
{
    FrontDocumentReader reader(tree, clock);
    const auto page = runAsync(reader.read(7));
    ASSERT_TRUE(page);
    // The pieces come in document order, trimmed, one per line, and the window's title serves as
    // the document's name.
    EXPECT_EQ(*page, (FrontDocument { FrontDocument::Kind::Page, QStringLiteral("News - Browser"),
        QStringLiteral("Hello\ninner\nworld") }));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf("Quarterly numbers"));
    file.close();
    // The address is set on the window this time, not on the page. The page's text is still in the
    // tree, so this also shows that the file wins over it.
    tree.addressOf[QStringLiteral("w")] = QUrl::fromLocalFile(path).toString();
    const auto document = runAsync(reader.read(7));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->kind, FrontDocument::Kind::Pdf);
    EXPECT_EQ(document->name, QStringLiteral("report.pdf"));
    // Looks for the words inside the result, so whitespace added by text extraction does not
    // matter.
    EXPECT_TRUE(document->text.contains(QStringLiteral("Quarterly numbers"))) << document->text.toStdString();
}

TEST_F(FrontReadersTest, FilesAreReadByTheirKindAndSize)
{
    QTemporaryDir folder;
    // The file object closes when the lambda returns, so the contents are on disk before the path
    // reaches document().
    const auto write = [&](const QString& name, const QByteArray& contents) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return folder.filePath(name);
    };
    // The two bytes C3 A9 are read as UTF-8 and give one letter. The final line break stays,
    // unlike the page texts, which are trimmed.
    EXPECT_EQ(FrontDocumentReader::document(write(QStringLiteral("notes.txt"), "caf\xc3\xa9\n"), 60000),
        (FrontDocument { FrontDocument::Kind::File, QStringLiteral("notes.txt"), QStringLiteral("caf\u00e9\n") }));
    // An empty file is still a document, with empty text. The cases below give no document at all:
    // an HTML file, a folder and a missing file.
    EXPECT_EQ(FrontDocumentReader::document(write(QStringLiteral("empty.txt"), {}), 60000)->text, QString());
    EXPECT_FALSE(FrontDocumentReader::document(write(QStringLiteral("page.html"), "<html><body>x</body></html>"),
        60000));
    EXPECT_FALSE(FrontDocumentReader::document(folder.path(), 60000));
    EXPECT_FALSE(FrontDocumentReader::document(folder.filePath(QStringLiteral("missing.txt")), 60000));
}

} // namespace
} // namespace velkin
