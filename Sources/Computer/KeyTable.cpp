/*
 * Two constant tables pair core key codes with Linux event codes, split by whether the key belongs
 * to the layout map. Lookups from core to event code search both tables, while the list of
 * character keys is drawn from the first alone, so the table a pair sits in decides whether its
 * key is listed.
 */
#include "Computer/KeyTable.h"

#include <array>
#include <span>
#include <utility>

namespace velkin::KeyTable {

namespace {

// Core code, Linux event code.
constexpr std::array<std::pair<quint16, quint16>, 47> characterTable { {
    { 0, 30 }, { 1, 31 }, { 2, 32 }, { 3, 33 }, { 4, 35 }, { 5, 34 }, { 6, 44 }, { 7, 45 }, { 8, 46 }, { 9, 47 },
    { 11, 48 }, { 12, 16 }, { 13, 17 }, { 14, 18 }, { 15, 19 }, { 16, 21 }, { 17, 20 }, { 18, 2 }, { 19, 3 },
    { 20, 4 }, { 21, 5 }, { 22, 7 }, { 23, 6 }, { 24, 13 }, { 25, 10 }, { 26, 8 }, { 27, 12 }, { 28, 9 },
    { 29, 11 }, { 30, 27 }, { 31, 24 }, { 32, 22 }, { 33, 26 }, { 34, 23 }, { 35, 25 }, { 37, 38 }, { 38, 36 },
    { 39, 40 }, { 40, 37 }, { 41, 39 }, { 42, 43 }, { 43, 51 }, { 44, 53 }, { 45, 49 }, { 46, 50 }, { 47, 52 },
    { 50, 41 },
} };

constexpr std::array<std::pair<quint16, quint16>, 27> namedTable { {
    { 36, 28 }, // return
    { 76, 96 }, // enter (keypad)
    { 48, 15 }, // tab
    { 49, 57 }, // space
    { 53, 1 }, // escape
    { 51, 14 }, // delete: backspace
    { 117, 111 }, // forward delete
    { 126, 103 }, { 125, 108 }, { 123, 105 }, { 124, 106 }, // up, down, left, right
    { 115, 102 }, { 119, 107 }, { 116, 104 }, { 121, 109 }, // home, end, page up, page down
    { 122, 59 }, { 120, 60 }, { 99, 61 }, { 118, 62 }, { 96, 63 }, { 97, 64 }, // F1 to F6
    { 98, 65 }, { 100, 66 }, { 101, 67 }, { 109, 68 }, { 103, 87 }, { 111, 88 }, // F7 to F12
} };

} // namespace

std::optional<quint16> eventCode(quint16 coreCode)
{
    using Table = std::span<const std::pair<quint16, quint16>>;
    // Code 36 is absent from the first table and found in the second, giving 28, which an X server
    // knows as 28 + 8 = 36. Code 10 is in neither and gives nothing.
    for (const Table table : { Table(characterTable), Table(namedTable) }) {
        for (const auto& [core, event] : table) {
            if (core == coreCode)
                return event;
        }
    }
    return std::nullopt;
}

// Built once on first use and shared afterwards, so the returned reference stays valid. Space (49)
// sits in namedTable and is therefore not listed.
const QList<quint16>& characterKeys()
{
    static const QList<quint16> keys = [] {
        QList<quint16> result;
        for (const auto& entry : characterTable)
            result.append(entry.first);
        return result;
    }();
    return keys;
}

} // namespace velkin::KeyTable
