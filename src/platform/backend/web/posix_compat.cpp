// C library calls the engine's io makes that the web toolchain's C library lacks.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

extern "C" {

// Random bytes from the browser's crypto.getRandomValues, through getentropy.
ssize_t getrandom(void* buffer, size_t length, unsigned int) {
    const size_t chunk = std::min<size_t>(length, 256);  // getentropy's limit per call
    if (getentropy(buffer, chunk) != 0) return -1;
    return static_cast<ssize_t>(chunk);
}

// A page cannot start programs: every launch fails (addresses are handed to window.open).
int posix_spawnp(pid_t*, const char*, const void*, const void*, char* const[], char* const[]) { return ENOSYS; }
}
