/*
 * Checks that an atomic write replaces the file a path finally leads to and leaves no temporary
 * file behind. The fixture gives each test a folder with a place for real files and one for links.
 * Tests write through the function under test, then read the result back and look at which
 * directory entries remain.
 */
#include "core/AtomicWrite.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace brikkon {
namespace {

class AtomicWrite : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run in parallel out of each other's folders.
        Folder = fs::temp_directory_path()
            / ("brikkon-atomic-" + std::to_string(::getpid()) + "-"
               + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run with the same process id may have left files that would upset the entry
        // counts.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "real");
        fs::create_directories(Folder / "links");
    }
    void TearDown() override { fs::remove_all(Folder); }

    static bool Write(const fs::path& path, const std::string& text)
    {
        // The span only views the bytes of the text, which lives until the call returns.
        return WriteBytesAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::size_t Entries(const fs::path& folder)
    {
        return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path Folder;
};

TEST_F(AtomicWrite, SymbolicLinkIsFollowedAndStays)
{
    // links/bk.scr -> links/middle -> ../real/bk.scr
    Write(Folder / "real" / "bk.scr", "old");
    // A relative link target is resolved from the folder of the link, hence the step up.
    fs::create_symlink("../real/bk.scr", Folder / "links" / "middle");
    fs::create_symlink("middle", Folder / "links" / "bk.scr");
    ASSERT_TRUE(Write(Folder / "links" / "bk.scr", "new"));
    EXPECT_TRUE(fs::is_symlink(Folder / "links" / "bk.scr"));
    EXPECT_TRUE(fs::is_symlink(Folder / "links" / "middle"));
    EXPECT_EQ(Read(Folder / "real" / "bk.scr"), "new");
    // One entry means that no temporary file was left beside the target.
    EXPECT_EQ(Entries(Folder / "real"), 1u);
    EXPECT_EQ(Entries(Folder / "links"), 2u);
}

TEST_F(AtomicWrite, TemporaryFilesOfWritersThatNoLongerRunAreRemoved)
{
    // A child that has ended and been reaped stands for a writer killed
    // mid-write.
    const pid_t child = ::fork();
    // _exit ends the child without running the test program's exit handlers a second time.
    if (child == 0)
        ::_exit(0);
    // Until it is reaped, an ended child still occupies its process id and could pass for a
    // running writer.
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);

    const fs::path target = Folder / "real" / "settings.reg";
    const fs::path stale = TemporaryFileFor(target, child, 0);
    const fs::path staleAgain = TemporaryFileFor(target, child, 3);
    // The parent process is still running, so its half-written file must be left alone.
    const fs::path live = TemporaryFileFor(target, ::getppid(), 0);
    const fs::path otherTarget = TemporaryFileFor(Folder / "real" / "bk.scr", child, 0);
    // Starts like a temporary file of the target but carries no process id.
    const fs::path lookalike = Folder / "real" / "settings.reg.tmpnotes";
    for (const fs::path& p : {stale, staleAgain, live, otherTarget, lookalike})
        Write(p, "half");

    ASSERT_TRUE(Write(target, "whole"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleAgain));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(otherTarget));
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_EQ(Read(target), "whole");
}

} // namespace
} // namespace brikkon
