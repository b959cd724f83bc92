#include "core/AtomicWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace brikkon {

namespace {

namespace fs = std::filesystem;

// Follows a chain of symbolic links to the file they name (which may not
// exist yet). A loop or an over-long chain gives the last link reached, so
// the write replaces that link rather than failing for ever.
fs::path FollowLinks(fs::path path)
{
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool ProcessRuns(long pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

// Removes "<name>.tmp<pid>-<n>" beside target for every pid that no longer
// runs; a live writer's file is left alone.
void RemoveStaleTemporaries(const fs::path& target)
{
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code error;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash > 10 || dash == std::string_view::npos
            || rest.find_first_not_of("0123456789-") != std::string_view::npos)
            continue;
        const long pid = std::stol(std::string(rest.substr(0, dash)));
        if (!ProcessRuns(pid)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace

fs::path TemporaryFileFor(const fs::path& target, long pid, int attempt)
{
    return fs::path(target.string() + ".tmp" + std::to_string(pid) + '-' + std::to_string(attempt));
}

bool WriteBytesAtomically(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    const fs::path target = FollowLinks(path);
    RemoveStaleTemporaries(target);

    // O_EXCL with a fresh name never touches another file; mode 0666 lets
    // the user's umask decide, as for any other file the user creates.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = TemporaryFileFor(target, long(::getpid()), attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (!(n < 0 && errno == EINTR))
            ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace brikkon
