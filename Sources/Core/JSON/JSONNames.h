#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace velkin {

// The member names of one JSON document as it is read. Names repeat in every
// record of a file: each distinct plain name (printable ASCII without an
// escape) is made once and handed out again, found through an open-addressed
// table keyed by a copy of its bytes (a document read piece by piece does
// not keep them). The first names the process meets
// are also kept for the rest of its life and handed out over the kept
// characters, so that copying and destroying a member's name touches no
// reference count; a name past that bound is shared within its document.
class JSONNames {
public:
    // The name that `bytes` spell.
    QString name(std::string_view bytes);

private:
    struct Slot {
        std::string bytes;
        QString name;
        bool taken = false;
    };

    static size_t hash(std::string_view bytes);
    void grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace velkin
