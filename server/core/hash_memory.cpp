#include "core/hash_memory.h"

#include <sys/mman.h>

#include <atomic>

namespace moravel::server {
namespace {

std::atomic<size_t> g_held{0};

struct Buffer {
  uint8_t* data = nullptr;
  size_t size = 0;

  void Free() {
    if (!data) return;
    ::munmap(data, size);
    g_held -= size;
    data = nullptr;
    size = 0;
  }
  ~Buffer() { Free(); }
};

thread_local Buffer t_buffer;

}  // namespace

uint8_t* ThreadHashMemory(size_t bytes) {
  if (t_buffer.size >= bytes) return t_buffer.data;
  t_buffer.Free();
  // Only the first hash on a new buffer takes page faults (huge pages, where the kernel has
  // them, make those a few dozen instead of thousands); later hashes touch resident memory.
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  ::madvise(p, bytes, MADV_HUGEPAGE);
  t_buffer.data = static_cast<uint8_t*>(p);
  t_buffer.size = bytes;
  g_held += bytes;
  return t_buffer.data;
}

void ReleaseThreadHashMemory() { t_buffer.Free(); }

size_t HashMemoryHeld() { return g_held.load(); }

}  // namespace moravel::server
