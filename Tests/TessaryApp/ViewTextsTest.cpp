#include "PlatformWords.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The views as the program carries them, in its resources: none of their
// own words names another platform (the words they take from the copy are
// checked in the programs themselves).
TEST(ViewTextsTest, NoViewNamesAnotherPlatform)
{
    static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"|'((?:[^'\\\n]|\\.)*)')re"));
    int views = 0;
    for (QDirIterator it(QStringLiteral(":/qt-project.org/imports/Velkin"), { QStringLiteral("*.qml"), QStringLiteral("*.js") },
             QDir::Files, QDirIterator::Subdirectories);
        it.hasNext();) {
        QFile view(it.next());
        ASSERT_TRUE(view.open(QIODevice::ReadOnly)) << view.fileName().toStdString();
        ++views;
        const QString source = QString::fromUtf8(view.readAll());
        for (auto match = quoted.globalMatch(source); match.hasNext();) {
            const auto literal = match.next();
            const QString text = literal.captured(1) + literal.captured(2);
            EXPECT_EQ(PlatformWords::named(text), QStringList())
                << view.fileName().toStdString() << ": " << text.toStdString();
        }
    }
    // Every module's views are there, not a stray few.
    EXPECT_GT(views, 100);
}

} // namespace
} // namespace velkin
