// The credential store's reader on arbitrary file contents.
#include "platform/io/credentials.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A private folder per process: the store moves a damaged file aside beside it.
    static const std::string dir = [] {
        char name[] = "/tmp/moravel-fuzz-credentials-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    const std::string path = dir + "/credentials";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    chmod(path.c_str(), 0600);
    {
        mv::CredentialStore store(path);
        store.Read("senha");
    }
    // Clean up whatever the store left (the file, or the damaged copies it moved aside).
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    return 0;
}
