#include "Core/JSON/JSONNames.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velkin {

namespace {

// How many distinct names one document shares at most.
constexpr size_t maximumDocumentNames = 4096;
// How many names the process keeps, and how long each may be: a bound on
// what documents from outside can make it hold (under a megabyte).
constexpr size_t maximumKeptNames = 4096;
constexpr size_t longestKeptName = 64;
constexpr size_t initialSlots = 16;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The names kept for the life of the process, for every thread. Never
// destroyed, so that no name handed out can outlive its characters.
class KeptNames {
public:
    static KeptNames& shared()
    {
        static KeptNames* names = new KeptNames;
        return *names;
    }

    // The kept name, or a null string once the bound is reached.
    QString name(std::string_view bytes)
    {
        const std::lock_guard lock(m_mutex);
        auto found = m_names.find(bytes);
        if (found == m_names.end()) {
            if (m_names.size() == maximumKeptNames || bytes.size() > longestKeptName)
                return {};
            found = m_names.emplace(std::string(bytes), std::u16string(bytes.begin(), bytes.end())).first;
        }
        const std::u16string& units = found->second;
        return QString::fromRawData(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
    }

private:
    std::mutex m_mutex;
    // A node's string never moves, so its characters stay where they are.
    std::unordered_map<std::string, std::u16string, TextHash, std::equal_to<>> m_names;
};

} // namespace

QString JSONNames::name(std::string_view bytes)
{
    if (m_slots.empty())
        m_slots.resize(initialSlots);
    size_t slot = hash(bytes) & (m_slots.size() - 1);
    while (m_slots[slot].taken) {
        if (m_slots[slot].bytes == bytes)
            return m_slots[slot].name;
        slot = (slot + 1) & (m_slots.size() - 1);
    }
    QString name = KeptNames::shared().name(bytes);
    if (name.isNull())
        name = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (m_count == maximumDocumentNames)
        return name;
    m_slots[slot] = { std::string(bytes), name, true };
    if (++m_count * 2 > m_slots.size())
        grow();
    return name;
}

// Made from the length and the first and last bytes (eight, four, or each of
// fewer), with no loop over the name: names are short, and most differ in
// their ends. Loads of a fixed size, which compile to moves.
size_t JSONNames::hash(std::string_view bytes)
{
    const char* data = bytes.data();
    const size_t size = bytes.size();
    quint64 head = 0;
    quint64 tail = 0;
    if (size >= 8) {
        std::memcpy(&head, data, 8);
        std::memcpy(&tail, data + size - 8, 8);
    } else if (size >= 4) {
        quint32 first;
        quint32 last;
        std::memcpy(&first, data, 4);
        std::memcpy(&last, data + size - 4, 4);
        head = first;
        tail = last;
    } else {
        for (size_t i = 0; i < size; ++i)
            head = head << 8 | static_cast<unsigned char>(data[i]);
    }
    const quint64 mixed = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
    return size_t(mixed ^ (mixed >> 32));
}

void JSONNames::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (Slot& entry : old) {
        if (!entry.taken)
            continue;
        size_t slot = hash(entry.bytes) & (m_slots.size() - 1);
        while (m_slots[slot].taken)
            slot = (slot + 1) & (m_slots.size() - 1);
        m_slots[slot] = std::move(entry);
    }
}

} // namespace velkin
