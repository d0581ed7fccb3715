#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Orvane::Platform {

namespace {

// Carries the error number, so that callers can tell the player the reason in plain words.
std::system_error Failure(std::string_view what, const std::string& path, int error) {
    return std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", what, path));
}

// Closes on every path out, so that a failed write leaks nothing.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

} // namespace

void AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    // Made afresh, never opened through a link or over something already there: a link planted at this name
    // must not turn the write into one of a file elsewhere. What stands there (a killed write's start, a
    // link, a pipe) is removed first; a folder is not, and the write fails.
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    Descriptor file{::open(temporary.c_str(), Flags, 0644)};
    if (file.fd < 0 && errno == EEXIST && (::unlink(temporary.c_str()) == 0 || errno == ENOENT))
        file.fd = ::open(temporary.c_str(), Flags, 0644);
    if (file.fd < 0) throw Failure("create", temporary, errno);
    auto fail = [&](std::string_view what) {
        int error = errno;
        ::close(file.Release());
        ::unlink(temporary.c_str());
        return Failure(what, temporary, error);
    };
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw fail("write");
        done += size_t(n);
    }
    // The data must be on the disk before the rename makes it the file; otherwise a crash could
    // leave the new name pointing at nothing.
    if (::fsync(file.fd) != 0) throw fail("flush");
    if (::close(file.Release()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("close", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("replace", path, error);
    }
    // Flushing the folder keeps the rename itself across a power loss; the file is complete either way.
    std::string folder = std::filesystem::path(path).parent_path().string();
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

std::vector<uint8_t> AtomicFile::Read(const std::string& path, size_t limit) {
    // Not through a link, and without waiting for a writer at a pipe: only a plain file is read.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) throw Failure("open", path, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw Failure("read", path, errno);
    if (S_ISDIR(info.st_mode)) throw Failure("read", path, EISDIR);
    if (!S_ISREG(info.st_mode)) throw Failure("read", path, ENOTSUP);
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) throw Failure("read", path, EFBIG);
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(info.st_size));
    uint8_t buffer[1 << 14];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Failure("read", path, errno);
        if (n == 0) break;
        // A file that grows while it is read stops at the limit all the same.
        if (bytes.size() + size_t(n) > limit) throw Failure("read", path, EFBIG);
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

} // namespace Orvane::Platform
