#pragma once

#include <cstddef>

// How the process's heap hands memory back to the system (glibc's malloc;
// elsewhere these do nothing).
namespace velkin::ProcessHeap {

// Blocks from this size up are mapped on their own and unmapped when freed.
// glibc otherwise raises the threshold to the largest block freed so far,
// and the next screenshots, pictures and replies of a turn are carved from
// the heaps, where the free space they leave stays with the process.
inline constexpr std::size_t ownMappingFrom = std::size_t(1) << 20;

// Sets the heap's policy; called first thing in main, before any thread.
void configure();

// Hands the free pages of every heap back to the system: after work that
// freed much at once (a long chat loaded, the first run's windows gone).
void returnFreedMemory();

} // namespace velkin::ProcessHeap
