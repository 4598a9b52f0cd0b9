#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace velkin {

// The raw text of each case of an enumeration, for enumerations that are
// stored or sent as text. Lookups are exact and case-sensitive.
template<typename Enum, std::size_t Count>
class EnumText {
public:
    using Entry = std::pair<Enum, std::u16string_view>;

    constexpr explicit EnumText(std::array<Entry, Count> entries) : m_entries(entries) { }

    QString toString(Enum value) const
    {
        for (const auto& [candidate, text] : m_entries) {
            if (candidate == value)
                return QString::fromUtf16(text.data(), qsizetype(text.size()));
        }
        return {};
    }

    std::optional<Enum> fromString(QStringView text) const
    {
        for (const auto& [candidate, raw] : m_entries) {
            if (text == QStringView(raw.data(), qsizetype(raw.size())))
                return candidate;
        }
        return std::nullopt;
    }

    // Every case, in declared order.
    std::array<Enum, Count> allCases() const
    {
        std::array<Enum, Count> cases {};
        for (std::size_t i = 0; i < Count; ++i)
            cases[i] = m_entries[i].first;
        return cases;
    }

private:
    std::array<Entry, Count> m_entries;
};

} // namespace velkin
