/*
 * Saves a linked program's driver binary behind a header of digests and gives it back on a later
 * run. Open must come first, as it decides whether the cache works and records the driver text
 * that goes into the file name and header. Load then either fills the program or reports a miss;
 * after a miss the caller links from source between PrepareForStore and Store. Failures to read or
 * write are not reported as errors: they just leave the program to be built again.
 */
#include "platform/backend/gl/program_cache.h"

#include "platform/backend/gl/gl_api.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace mv {

using namespace gl;

namespace {

// Has no terminating zero, so it is copied and compared by its size.
constexpr char kMagic[8] = {'M', 'V', 'P', 'R', 'O', 'G', '1', '\n'};

// 64-bit FNV-1a: the same on every run and build, unlike std::hash.
std::uint64_t Digest(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// What an entry starts with: the driver it came from, a digest of the sources checked
// again after the file name's, the binary's format and size and a digest of its bytes.
struct Header {
    char magic[8];
    std::uint64_t driverDigest, sourceDigest, binaryDigest;
    std::uint32_t format, length;
};

std::string Text(const GLubyte* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

}  // namespace

void ProgramCache::Open() {
    GLint formats = 0;
    // Program binaries are not part of OpenGL 3.3 core, so the entry points may be null; formats
    // then stays 0 and the cache stays off.
    if (!folder_.empty() && glGetProgramBinary && glProgramBinary && glProgramParameteri)
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    enabled_ = formats > 0;
    driver_ =
        Text(glGetString(GL_VENDOR)) + "\n" + Text(glGetString(GL_RENDERER)) + "\n" + Text(glGetString(GL_VERSION));
}

std::string ProgramCache::PathFor(std::uint64_t digest) const {
    char name[32];
    // Sixteen hex digits, the extension and the terminator take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(digest));
    return (std::filesystem::path(folder_) / name).string();
}

bool ProgramCache::Load(std::string_view sources, unsigned program) {
    if (!enabled_) return false;
    // The zero byte marks where the driver text ends and the sources begin. Store must build the
    // same key, or its entries are never found.
    const std::uint64_t key = Digest(driver_ + '\0' + std::string(sources));
    std::ifstream in(PathFor(key), std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Header h{};
    if (bytes.size() < sizeof h) return false;
    // Copied out because the character buffer need not be aligned for a Header.
    std::memcpy(&h, bytes.data(), sizeof h);
    const std::string_view binary(bytes.data() + sizeof h, bytes.size() - sizeof h);
    // Cheap comparisons stand before the digest of the whole binary. The sources are digested from
    // another seed than the file name's, so the header does not just repeat the name's check.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.driverDigest != Digest(driver_) ||
        h.sourceDigest != Digest(sources, 0x84222325cbf29ce4ull) || h.length != binary.size() ||
        h.binaryDigest != Digest(binary))
        return false;
    glProgramBinary(program, h.format, binary.data(), static_cast<GLsizei>(binary.size()));
    // A driver may refuse a binary it once produced, for which the link status is the test; a
    // refusal counts as a miss, not a hit.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    ++hits_;
    return true;
}

void ProgramCache::PrepareForStore(unsigned program) const {
    if (enabled_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Store(std::string_view sources, unsigned program) {
    if (!enabled_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced; the digest and length must cover just
    // those written.
    binary.resize(static_cast<std::size_t>(written));
    const std::string_view view(binary.data(), binary.size());
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.driverDigest = Digest(driver_);
    h.sourceDigest = Digest(sources, 0x84222325cbf29ce4ull);
    h.binaryDigest = Digest(view);
    h.format = format;
    h.length = static_cast<std::uint32_t>(binary.size());
    std::error_code ec;
    // The result is not checked: if the folder is missing, opening the file below fails and the
    // write is given up.
    std::filesystem::create_directories(folder_, ec);
    // Written aside and renamed into place, so a start-up running alongside never reads half
    // an entry; one that is cut short anyway fails its digest and is written again.
    const std::string path = PathFor(Digest(driver_ + '\0' + std::string(sources)));
    const std::string aside = path + ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(aside, ec);
            return;
        }
    }
    // The stream's block has ended, so its buffered bytes are written and the file is closed
    // before it is renamed.
    std::filesystem::rename(aside, path, ec);
    if (ec) std::filesystem::remove(aside, ec);
}

}  // namespace mv
