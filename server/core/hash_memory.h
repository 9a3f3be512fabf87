#pragma once
// The working memory of argon2id hashes. Each thread that hashes keeps one buffer and reuses
// it for every hash: mapping and unmapping tens of MiB per hash takes the process-wide
// memory-map lock twice, and while it is held every other thread's page faults and heap
// growth wait, which stalled unrelated requests during a login flood.
#include <cstddef>
#include <cstdint>

namespace moravel::server {

// This thread's buffer of at least `bytes` (grown when a hash needs more); null when the
// memory cannot be had.
uint8_t* ThreadHashMemory(size_t bytes);
// Gives this thread's buffer back to the system (hashing threads do so when idle).
void ReleaseThreadHashMemory();
// Bytes of hashing buffers held by all threads (for tests and the idle release).
size_t HashMemoryHeld();

}  // namespace moravel::server
