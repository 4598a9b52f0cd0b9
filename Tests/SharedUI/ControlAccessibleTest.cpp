#include "TestSupport/LogCapture.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A text field as our composers and reply fields are: a text edit, which Qt
// reads to a screen reader through its document's cursor.
const QByteArray field = R"(
import QtQuick

TextEdit {
    width: 300; height: 40; text: "one two three"
    Accessible.role: Accessible.EditableText; Accessible.name: "Edit"
}
)";

struct Piece {
    QString text;
    int start = -1;
    int end = -1;

    bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* out)
{
    *out << '"' << piece.text.toStdString() << "\" [" << piece.start << ", " << piece.end << ')';
}

using Reading = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

Piece read(QAccessibleTextInterface& text, Reading reading, int offset)
{
    Piece piece;
    piece.text = (text.*reading)(offset, QAccessible::WordBoundary, &piece.start, &piece.end);
    return piece;
}

// A screen reader asks for a field's words at offsets it learnt from events
// that crossed the bus: past the end once the text shrank (a field emptied
// as its message went), and before the first word. Each is read within the
// text as it is now, and Qt's document cursor is never handed a place the
// text does not have.
TEST(ControlAccessibleTest, AFieldsWordsAreReadWithinItsTextAtAnyOffsetAScreenReaderAsksFor)
{
    ensureQuickApplication();
    QAccessible::setActive(true);
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    QQuickWindow window;
    auto edit = viewFromText(engine, field);
    edit->setParentItem(window.contentItem());
    window.resize(300, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit.get());
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    const LogCapture log;

    EXPECT_EQ(text->text(0, 99), QStringLiteral("one two three"));
    EXPECT_EQ(text->text(-3, 3), QStringLiteral("one"));
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textAtOffset, 99), (Piece { QStringLiteral("three"), 8, 13 }));
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textAtOffset, -1), (Piece { QStringLiteral("one"), 0, 3 }));
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textBeforeOffset, 2), (Piece { QString(), 0, 0 }));
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textBeforeOffset, 9), (Piece { QStringLiteral("two"), 4, 7 }));
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textAfterOffset, 99),
        read(*text, &QAccessibleTextInterface::textAfterOffset, 13));

    // Emptied, as a field is when its message went, while the screen reader
    // still asks at the end of what it held.
    edit->setProperty("text", QString());
    EXPECT_EQ(text->text(0, 13), QString());
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textAtOffset, 13).text, QString());
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textBeforeOffset, 13).text, QString());
    EXPECT_EQ(read(*text, &QAccessibleTextInterface::textAfterOffset, 13).text, QString());

    EXPECT_EQ(log.lines().filter(QStringLiteral("QTextCursor")), QStringList());
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
