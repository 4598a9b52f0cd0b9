#include "Core/Support/UuidText.h"

#include <array>

namespace velkin::UuidText {

QString format(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces)).toUpper();
}

QString compact(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toUpper();
}

std::optional<QUuid> parse(QStringView text)
{
    if (text.size() != 36 || text[8] != u'-' || text[13] != u'-' || text[18] != u'-' || text[23] != u'-')
        return std::nullopt;
    // Checked and decoded in one pass: the chats file holds one per message.
    static constexpr qsizetype digitAt[32] = { 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 22,
        24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35 };
    // A table rather than comparisons: the digits of random ids mispredict
    // every branch that tells a digit from a letter.
    static constexpr auto table = [] {
        std::array<signed char, 128> values {};
        values.fill(-1);
        for (int c = 0; c < 10; ++c)
            values[size_t('0' + c)] = char(c);
        for (int c = 0; c < 6; ++c) {
            values[size_t('a' + c)] = char(10 + c);
            values[size_t('A' + c)] = char(10 + c);
        }
        return values;
    }();
    const auto value = [](char16_t c) { return c < 128 ? int(table[c]) : -1; };
    char bytes[16];
    for (int i = 0; i < 16; ++i) {
        const int high = value(text[digitAt[2 * i]].unicode());
        const int low = value(text[digitAt[2 * i + 1]].unicode());
        if ((high | low) < 0)
            return std::nullopt;
        bytes[i] = char(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, sizeof bytes));
}

} // namespace velkin::UuidText
