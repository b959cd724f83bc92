#include "core/AtomicWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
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

// The target of "<target>.tmp<pid>-<n>" and its writer's pid, for a name of
// that form.
std::optional<std::pair<std::string, long>> TemporaryOf(const std::string& name)
{
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(mark + 4);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash > 10 || dash == std::string_view::npos || dash + 1 == rest.size()
        || rest.find_first_not_of("0123456789-") != std::string_view::npos)
        return std::nullopt;
    return std::pair{name.substr(0, mark), std::stol(std::string(rest.substr(0, dash)))};
}

} // namespace

void RemoveStaleTemporaries(const fs::path& folder, const std::function<bool(const std::string&)>& ours)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<std::pair<std::string, long>> temporary = TemporaryOf(it->path().filename().string());
        if (temporary && ours(temporary->first) && !ProcessRuns(temporary->second)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

fs::path TemporaryFileFor(const fs::path& target, long pid, int attempt)
{
    return fs::path(target.string() + ".tmp" + std::to_string(pid) + '-' + std::to_string(attempt));
}

bool WriteBytesAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, fs::perms mode)
{
    const fs::path target = FollowLinks(path);
    const std::string name = target.filename().string();
    RemoveStaleTemporaries(target.has_parent_path() ? target.parent_path() : fs::path("."),
                           [&name](const std::string& of) { return of == name; });

    // O_EXCL with a fresh name never touches another file; the umask takes
    // what it takes from the mode, as for any other file the user creates,
    // and the file has its mode from the start, not only once renamed.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = TemporaryFileFor(target, long(::getpid()), attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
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
