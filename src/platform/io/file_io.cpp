/*
 * Reads, replaces and sets aside whole files, reporting failures as IoError values with the path
 * and the system's reason. Reading checks the opened descriptor before it takes any bytes. Writing
 * fills a temporary file beside the target and renames it into place, so a reader finds the old
 * content or the new, not a mixture. Setting aside renames a file to the first free numbered name.
 */
#include "platform/io/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {
namespace {

// Reads errno, so call it right after the failing call, before another one can change it.
IoError Errno(const std::string& what, const std::string& path) {
    return IoError{what + " " + path + ": " + std::strerror(errno)};
}

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the error that close() may carry for buffered writes.
    bool Close() {
        // The descriptor is forgotten before closing, so the destructor does not close the same
        // number again after it may have been reused.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take only part of the bytes; the loop drops what was written and goes on with the
// rest. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current folder is used.
    return folder.empty() ? "." : folder;
}

std::string ModeText(mode_t mode) {
    char text[8];
    // The mask drops the file type bits: 0100644 prints as "0644".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

IoResult<FileContents> ReadWholeFile(const std::string& path, FileAccess access) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link; links in
    // parent folders are still followed.
    int flags = O_RDONLY | O_CLOEXEC | (access == FileAccess::OwnerOnly ? O_NOFOLLOW : 0);
    Fd fd(::open(path.c_str(), flags));
    FileContents contents;
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return contents;  // no such file
        if (errno == ELOOP) return IoError{path + " is a symbolic link; refusing to read it"};
        return Errno("cannot open", path);
    }
    struct stat st {};
    // Asking the descriptor rather than the path means the checks apply to the very file read
    // below, even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return Errno("cannot stat", path);
    if (!S_ISREG(st.st_mode)) return IoError{path + " is not a regular file"};
    if (access == FileAccess::OwnerOnly) {
        if (st.st_uid != ::geteuid()) return IoError{path + " belongs to another user; refusing to read it"};
        // 077 covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0 and
        // is kept.
        if ((st.st_mode & 077) != 0) {
            if (::fchmod(fd.get(), 0600) != 0) return Errno("cannot restrict permissions of", path);
            contents.note = "permissions of " + path + " narrowed from " + ModeText(st.st_mode) + " to 0600";
        }
    }
    char buffer[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Errno("cannot read", path);
        if (n == 0) break;
        contents.bytes.append(buffer, static_cast<size_t>(n));
    }
    contents.exists = true;
    return contents;
}

IoStatus WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
    std::string folder = FolderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return IoError{"cannot create folder " + folder + ": " + ec.message()};

    // One fixed temporary name: a writer killed half-way leaves at most this one file, which
    // the next write truncates.
    std::string temp = path + ".tmp";
    mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.get() < 0) return Errno("cannot create", temp);
    // The error argument is built before this runs, so unlink cannot change the errno it reports.
    auto fail = [&](IoError error) -> IoStatus {
        ::unlink(temp.c_str());
        return error;
    };
    // A temporary file left by an older run keeps its old mode through O_CREAT; set it.
    if (access == FileAccess::OwnerOnly && ::fchmod(fd.get(), 0600) != 0) return fail(Errno("cannot chmod", temp));
    if (!WriteAll(fd.get(), bytes)) return fail(Errno("cannot write", temp));
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0) return fail(Errno("cannot flush", temp));
    if (!fd.Close()) return fail(Errno("cannot close", temp));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Errno("cannot rename onto", path));

    // The rename is an entry in the folder, so the folder is flushed too. A failure here is
    // reported although the new file is already in place.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) return Errno("cannot flush folder", folder);
    return Success();
}

IoResult<std::string> SetAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".damaged-" + std::to_string(n);
        // RENAME_NOREPLACE keeps an earlier damaged copy; where the file system (or the C
        // library) lacks it, an existence check does the same for a single writer.
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean the flag or the call is not supported, and go on to the plain
        // check below; other errors end the search.
        if (errno != EINVAL && errno != ENOSYS) return Errno("cannot set aside", path);
#endif
        if (::access(target.c_str(), F_OK) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return Errno("cannot set aside", path);
    }
    return IoError{"cannot set aside " + path + ": too many damaged copies"};
}

}  // namespace mv
