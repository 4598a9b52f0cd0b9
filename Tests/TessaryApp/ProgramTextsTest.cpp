#include "PlatformWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace velkin {
namespace {

// The read-only data of an ELF64 program, where its string literals lie;
// nothing when the file is no such program.
QByteArray programReadOnlyData(const QByteArray& elf)
{
    const auto at = [&](qsizetype offset, int size) -> quint64 {
        if (offset < 0 || offset + size > elf.size())
            return 0;
        const uchar* bytes = reinterpret_cast<const uchar*>(elf.constData() + offset);
        return size == 2 ? qFromLittleEndian<quint16>(bytes)
            : size == 4  ? qFromLittleEndian<quint32>(bytes)
                         : qFromLittleEndian<quint64>(bytes);
    };
    if (!elf.startsWith("\x7f" "ELF\x02\x01"))
        return {};
    const qsizetype sections = qsizetype(at(0x28, 8));
    const int entrySize = int(at(0x3A, 2));
    const int count = int(at(0x3C, 2));
    const qsizetype names = qsizetype(at(sections + qsizetype(at(0x3E, 2)) * entrySize + 24, 8));
    for (int index = 0; index < count; ++index) {
        const qsizetype header = sections + qsizetype(index) * entrySize;
        const char* name = elf.constData() + names + qsizetype(at(header, 4));
        if (qstrcmp(name, ".rodata") == 0)
            return elf.mid(qsizetype(at(header + 24, 8)), qsizetype(at(header + 32, 8)));
    }
    return {};
}

// The runs of text in `data`: UTF-8 text, and UTF-16 text as QStringLiteral
// and u"" literals keep it; runs shorter than three characters are noise.
// Nearly any pair of bytes is a UTF-16 character, so tables of numbers read
// as long runs of letters from every script, where a key's sign turns up by
// chance once the data moves; the literals that matter here are mostly
// ASCII, and a UTF-16 run that is not is noise.
QStringList programTextRuns(const QByteArray& data)
{
    QStringList runs;
    const auto keep = [&](const QString& run) {
        if (run.size() >= 3)
            runs.append(run);
    };
    const auto keepMostlyAscii = [&](const QString& run) {
        const auto ascii = std::count_if(run.cbegin(), run.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (3 * ascii >= 2 * run.size())
            keep(run);
    };
    QByteArray bytes;
    for (const char byte : data) {
        if (uchar(byte) >= 0x20 || byte == '\n' || byte == '\t') {
            bytes.append(byte);
            continue;
        }
        keep(QString::fromUtf8(bytes));
        bytes.clear();
    }
    keep(QString::fromUtf8(bytes));
    QString units;
    for (qsizetype offset = 0; offset + 1 < data.size(); offset += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(data.constData() + offset);
        if ((unit >= 0x20 && unit < 0xD800) || unit == u'\n' || unit == u'\t') {
            units.append(QChar(unit));
            continue;
        }
        keepMostlyAscii(units);
        units.clear();
    }
    keepMostlyAscii(units);
    return runs;
}

// Every text built into the programs (the copy the views show, the lines
// spoken, the prompts and the tool descriptions are string literals in
// their read-only data) speaks of this desktop, not of another platform.
// Left out: the app guides, which describe particular apps (found by their
// identifiers) to the model, and the name of one of their files; and KDE's
// settings program, which is called System Settings, in a log line. A key's
// sign standing alone is too short to tell from noise here (the key words
// that the computer tools read take them); the tour's keycaps are checked
// where they are made.
TEST(ProgramTextsTest, NoProgramNamesAnotherPlatform)
{
    const QDir programs = QFileInfo(QStringLiteral(VELKIN_PATH)).dir();
    for (const char* program : { "Velkin", "velkin-computer", "velkin-pdf", "VelkinScrim" }) {
        SCOPED_TRACE(program);
        QFile file(programs.filePath(QString::fromLatin1(program)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QStringList texts = programTextRuns(programReadOnlyData(file.readAll()));
        ASSERT_FALSE(texts.isEmpty());
        for (const QString& text : texts) {
            if (text.contains(u"@guide ") || text == u"mac" || text.contains(u"KDE System Settings"))
                continue;
            // Built with AddressSanitizer, the data also holds each
            // function's list of its stack variables ("2 32 8 9 finder:76"),
            // which names the code's variables, not anything shown.
            static const QRegularExpression stackVariables(QStringLiteral("^\\d+( \\d+ \\d+ \\d+ \\S+)+$"));
            if (stackVariables.match(text).hasMatch())
                continue;
            EXPECT_EQ(PlatformWords::named(text), QStringList()) << text.toStdString();
        }
        if (qstrcmp(program, "Velkin") == 0) {
            // The texts are seen: the welcome's subtitle, a settings page's
            // words and a prompt's.
            for (const char* shown : { "A tiny AI buddy that lives on your computer.",
                     "How Velkin behaves on your computer.", "on the user's computer" })
                EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(),
                    [&](const QString& text) { return text.contains(QString::fromUtf8(shown)); }))
                    << shown;
        }
    }
}

} // namespace
} // namespace velkin
