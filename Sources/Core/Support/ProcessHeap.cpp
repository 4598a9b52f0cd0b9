#include "Core/Support/ProcessHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkin::ProcessHeap {

void configure()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(ownMappingFrom));
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace velkin::ProcessHeap
