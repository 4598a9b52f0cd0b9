#include "Core/Attachments/AttachmentPolicy.h"

#include <gtest/gtest.h>

using velkin::ImageAttachment;
namespace AttachmentPolicy = velkin::AttachmentPolicy;

namespace {

QList<ImageAttachment> named(std::initializer_list<const char*> names)
{
    QList<ImageAttachment> attachments;
    for (const char* name : names)
        attachments.append({ .id = QUuid::createUuid(), .fileName = QString::fromUtf8(name) });
    return attachments;
}

const QString paperclip = QString::fromUtf8("\xF0\x9F\x93\x8E");

} // namespace

TEST(AttachmentPolicyTest, AQuestionCarriesAtMostFourImages)
{
    EXPECT_EQ(AttachmentPolicy::overflowNote(), QStringLiteral("only the first 4 images were attached"));
    struct Case {
        QList<ImageAttachment> existing;
        QList<ImageAttachment> added;
        qsizetype kept;
        bool note;
    };
    const Case cases[] = {
        { named({ "a", "b" }), named({ "c", "d", "e" }), 4, true },
        { named({ "a", "b", "c", "d" }), named({ "e" }), 4, true },
        { named({ "a" }), named({ "b", "c", "d" }), 4, false },
        { named({ "a", "b", "c", "d", "e" }), named({ "f" }), 5, true }, // already over: nothing more
        { {}, {}, 0, false },
    };
    for (const auto& c : cases) {
        const auto accepted = AttachmentPolicy::accept(c.added, c.existing);
        ASSERT_EQ(accepted.kept.size(), c.kept);
        EXPECT_EQ(accepted.kept.mid(0, c.existing.size()), c.existing);
        EXPECT_EQ(accepted.kept.mid(c.existing.size()), c.added.mid(0, c.kept - c.existing.size()));
        EXPECT_EQ(accepted.note.has_value(), c.note);
    }
}

TEST(AttachmentPolicyTest, TheLongerSideIsScaledDownTo1568)
{
    const std::pair<QSize, QSize> cases[] = {
        { { 3136, 2000 }, { 1568, 1000 } }, { { 1000, 5000 }, { 313, 1568 } },
        { { 1568, 1568 }, { 1568, 1568 } }, { { 10, 20 }, { 10, 20 } },
        { { 0, 0 }, { 0, 0 } },              { { 2147483647, 3 }, { 1568, 0 } },
    };
    for (const auto& [size, scaled] : cases)
        EXPECT_EQ(AttachmentPolicy::downscaledSize(size), scaled) << size.width() << "x" << size.height();
}

TEST(AttachmentPolicyTest, TheTranscriptListsTheFilesAndReadsBackToTheQuestion)
{
    const QString question = QStringLiteral("What is in these?");
    const QString transcript = AttachmentPolicy::transcriptText(question, named({ "a.png", "b.jpg" }));
    EXPECT_EQ(transcript, question + u'\n' + paperclip + QStringLiteral(" a.png\n") + paperclip + QStringLiteral(" b.jpg"));
    EXPECT_EQ(AttachmentPolicy::questionText(transcript), question);

    EXPECT_EQ(AttachmentPolicy::transcriptText(question, {}), question);
    EXPECT_EQ(AttachmentPolicy::transcriptText(QString(), named({ "a.png" })), u'\n' + paperclip + QStringLiteral(" a.png"));

    const QString kept = QStringLiteral("see ") + paperclip + QStringLiteral(" here\nline two");
    EXPECT_EQ(AttachmentPolicy::questionText(kept), kept);
}

TEST(AttachmentPolicyTest, PastesAndNotesFollowTheRules)
{
    EXPECT_TRUE(AttachmentPolicy::pasteIsImage(true, false, true));
    EXPECT_FALSE(AttachmentPolicy::pasteIsImage(false, true, true));
    EXPECT_TRUE(AttachmentPolicy::pasteIsImage(false, true, false));
    EXPECT_FALSE(AttachmentPolicy::pasteIsImage(false, false, false));
    EXPECT_EQ(AttachmentPolicy::failureNote(QStringLiteral("x.heic")), QStringLiteral("couldn't read x.heic"));
    EXPECT_EQ(AttachmentPolicy::pastedImageName(), QStringLiteral("pasted image"));

    const ImageAttachment chart { .fileName = QStringLiteral("chart.png"), .jpegData = "jpeg" };
    EXPECT_EQ(chart.labeledImage().label, QStringLiteral("attached file: chart.png"));
    EXPECT_EQ(chart.labeledImage().jpegData, QByteArray("jpeg"));
}
