// Whole-file reads and crash-safe writes for the preference and credential stores.
#pragma once

#include "platform/io/io_result.h"

#include <string>
#include <string_view>

namespace mv {

enum class FileAccess {
    Normal,     // created 0644 (less the umask)
    OwnerOnly,  // created 0600; reads refuse links and other users' files, and narrow wider modes
};

struct FileContents {
    bool exists = false;
    std::string bytes;
    std::string note;  // what a read had to repair (a permission change), for the diagnostic log
};

// A missing file is not an error: it reads as `exists == false`.
IoResult<FileContents> ReadWholeFile(const std::string& path, FileAccess access);

// Replaces `path` so that a crash at any moment leaves either the old or the new contents:
// the bytes go to "<path>.tmp" in the same folder, which is flushed to disk, renamed over
// `path`, and the folder is flushed so that the rename itself survives a power cut. Missing
// folders are created.
IoStatus WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access);

// Moves a damaged file out of the way to "<path>.damaged-<n>", the first free n from 1,
// never overwriting an earlier one. Returns the new name.
IoResult<std::string> SetAside(const std::string& path);

}  // namespace mv
