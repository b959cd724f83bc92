#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brikkon {

namespace {

// The open file when path names a regular file, else -1. Checked before
// opening and again on the open file: opening a FIFO for reading would wait
// for a writer, and a device may never end.
int OpenRegularFile(const std::filesystem::path& path, struct stat& info)
{
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until `bytes` is full or the file ends; false on a read error.
bool ReadUpTo(int fd, std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return false;
    }
    bytes.resize(done);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    struct stat info {};
    const int fd = OpenRegularFile(path, info);
    if (fd < 0)
        return std::nullopt;
    bool ok = std::uint64_t(info.st_size) <= maxBytes;
    // One byte more than allowed tells a file that grew apart.
    std::vector<std::uint8_t> bytes(ok ? std::size_t(info.st_size) + 1 : 0);
    ok = ok && ReadUpTo(fd, bytes);
    ::close(fd);
    if (!ok || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFileStart(const std::filesystem::path& path, std::size_t count)
{
    struct stat info {};
    const int fd = OpenRegularFile(path, info);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(count);
    const bool ok = ReadUpTo(fd, bytes);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace brikkon
