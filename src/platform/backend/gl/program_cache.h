// Linked programs kept on disk between runs, so that a start-up need not compile and link
// the shaders again: one file per program, named by a digest of the driver and the sources.
// An entry is used only when it names the same driver and the same sources, its bytes are
// whole, and the driver accepts it; anything else is ignored and written anew.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

class ProgramCache {
public:
    // `folder` empty: no cache. Created when the first entry is written.
    explicit ProgramCache(std::string folder = {}) : folder_(std::move(folder)) {}

    // After the context is made: reads the driver's name and whether it can hand out
    // program binaries at all.
    void Open();
    bool enabled() const { return enabled_; }

    // Loads the entry for `sources` into the (unlinked) program; false where there is none
    // usable, and the program is to be built from the sources.
    bool Load(std::string_view sources, unsigned program);
    // To be called before linking a program that will be stored.
    void PrepareForStore(unsigned program) const;
    void Store(std::string_view sources, unsigned program);

    int hits() const { return hits_; }

private:
    std::string PathFor(std::uint64_t digest) const;

    std::string folder_;
    std::string driver_;  // vendor, renderer and version of the context
    bool enabled_ = false;
    int hits_ = 0;
};

}  // namespace mv
