#include "Core/AppGuides/AppGuide.h"

namespace velkin {

size_t qHash(const AppGuide& guide, size_t seed)
{
    return qHashMulti(seed, guide.id, guide.name, guide.aliases, guide.bundleIDs, guide.sites, guide.titleMarks,
        guide.buddyOnly, guide.summary, guide.body);
}

} // namespace velkin
