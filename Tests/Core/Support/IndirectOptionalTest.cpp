#include "Core/Support/IndirectOptional.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using velkin::IndirectOptional;

namespace {

struct Record {
    QString name;
    QStringList lines;
    bool operator==(const Record&) const = default;
};

} // namespace

// A value, not a shared pointer: a copy is its own, comparison looks at the
// values, and an empty holder equals only an empty one.
TEST(IndirectOptionalTest, CopiesAndComparesAsAValue)
{
    IndirectOptional<Record> original = Record { .name = u"a"_qs, .lines = { u"one"_qs } };
    IndirectOptional<Record> copy = original;
    ASSERT_TRUE(copy);
    EXPECT_NE(&*copy, &*original);
    EXPECT_EQ(copy, original);
    copy->lines.append(u"two"_qs);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original->lines, QStringList { u"one"_qs });

    // Assigned over one that holds a value, and over an empty one.
    IndirectOptional<Record> empty;
    empty = copy;
    EXPECT_EQ(empty, copy);
    original = copy;
    EXPECT_EQ(original, copy);
    copy = IndirectOptional<Record>();
    EXPECT_FALSE(copy.has_value());
    EXPECT_EQ(original->lines.size(), 2);

    EXPECT_EQ(IndirectOptional<Record>(), IndirectOptional<Record>(std::nullopt));
    EXPECT_NE(IndirectOptional<Record>(), IndirectOptional<Record>(Record {}));
    EXPECT_EQ(IndirectOptional<Record>(std::optional<Record>(Record { .name = u"b"_qs })), Record { .name = u"b"_qs });
    EXPECT_EQ(IndirectOptional<Record>(Record {}).toOptional(), std::optional<Record>(Record {}));
    EXPECT_EQ(IndirectOptional<Record>().toOptional(), std::nullopt);
    EXPECT_THROW(IndirectOptional<Record>().value(), std::bad_optional_access);

    IndirectOptional<Record> moved = std::move(original);
    EXPECT_EQ(moved->lines.size(), 2);
    moved = std::nullopt;
    EXPECT_FALSE(moved);
    moved.emplace(Record { .name = u"c"_qs });
    EXPECT_EQ(moved->name, u"c"_qs);
}
