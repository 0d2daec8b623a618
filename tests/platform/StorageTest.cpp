/*
 * Checks file storage, asset lookup and random draws against the real file system. Storage tests
 * work in a fresh temporary folder, put an obstacle such as a folder, link, pipe or full disk in
 * the way, and then compare both the reported cause and what is left on disk. They rely on a write
 * going to a name ending in ".tmp" before it takes the place of the target. TempDir is declared
 * before the Storage that uses it, so the folder is removed after the Storage has gone.
 * Asynchronous operations are polled until they report completion, and only then are their results
 * read.
 */
#include "engine/Storage.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/FailingDisk.h"
#include "support/HeldWrite.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ms {
namespace {

// Owns a new folder with a unique name and deletes it with its contents at the end of the scope.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X characters in place, so the template has to be a writable string
        // of its own.
        std::string p = (std::filesystem::temp_directory_path() / "ms-storage-XXXXXX").string();
        path = ::mkdtemp(p.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken away write permission, without which the entries could not be
        // deleted. The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        // Links are removed as links, not followed, so a link into another folder leaves its
        // target alone.
        std::filesystem::remove_all(path, ec);
    }
};

TEST(Storage, AtomicWriteReplacesTheFile) {
    TempDir d;
    Storage s(d.path);
    ASSERT_TRUE(s.WriteAtomic("a.json", "one"));
    // The second write meets an existing file, which is the case that has to replace and not just
    // create.
    ASSERT_TRUE(s.WriteAtomic("a.json", "two"));
    EXPECT_EQ(s.ReadText("a.json").value_or(""), "two");
    EXPECT_FALSE(s.Exists("a.json.tmp"));
}

TEST(Storage, FailedWriteLeavesTheOldFileIntact) {
    TempDir d;
    Storage s(d.path);
    ASSERT_TRUE(s.WriteAtomic("a.json", "precious"));
    // A directory squatting on the temporary name makes the write fail whoever we run as.
    std::filesystem::create_directory(d.path / "a.json.tmp");
    std::string error;
    EXPECT_FALSE(s.WriteAtomic("a.json", "lost", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.ReadText("a.json").value_or(""), "precious");
}

// Each way a write can be refused is told by its cause, and the file it was to replace stays whole.
TEST(Storage, AFailedWriteSaysWhy) {
    namespace fs = std::filesystem;
    // One way to make a write fail and the cause that must be reported for it. The functions
    // capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        WriteFailure cause;
        // Makes the next write of "a.json" in `dir` fail; false when it cannot here.
        bool (*refuse)(const fs::path& dir);
        // False where the refusal itself removes "a.json", so there is no old content left to
        // compare.
        bool keepsTheFile;
    };
    const Case cases[] = {
        {"a folder in the temporary file's place", WriteFailure::IoError,
         [](const fs::path& dir) { return fs::create_directory(dir / "a.json.tmp"); }, true},
        {"a folder this user may not write", WriteFailure::PermissionDenied,
         [](const fs::path& dir) { return ::chmod(dir.c_str(), 0555) == 0; }, true},
        {"a link into a folder that is gone", WriteFailure::FolderGone,
         [](const fs::path& dir) {
             // The file written by the loop has to go first, as a link cannot be created over an
             // existing name.
             fs::remove(dir / "a.json");
             fs::create_symlink(dir / "gone" / "a.json", dir / "a.json");
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        Storage s(d.path);
        // The first write must succeed before the obstacle is set up, both to have old content and
        // to show that the obstacle causes the failure.
        ASSERT_TRUE(s.WriteAtomic("a.json", "precious"));
        ASSERT_TRUE(c.refuse(d.path));
        // Made after the obstacle is in place and declared after the TempDir, so it ends before
        // the folder is cleaned up.
        const test::PermissionsApply asAPlayer;
        std::string error;
        const WriteResult r = s.WriteAtomic("a.json", "lost", &error);
        EXPECT_FALSE(r);
        // Comparing names gives a readable message on a mismatch. One side is a std::string so
        // that the text is compared and not two pointers.
        EXPECT_EQ(WriteFailureName(r.failure), std::string(WriteFailureName(c.cause))) << r.error;
        // The result and the optional out parameter must carry the same text.
        EXPECT_EQ(r.error, error);
        EXPECT_FALSE(error.empty());
        if (c.keepsTheFile)
            EXPECT_EQ(s.ReadText("a.json").value_or(""), "precious");
    }
    // A failed rename says why the same way.
    TempDir d;
    Storage s(d.path);
    // Here it is the source that does not exist, and it is reported with the same cause as a
    // missing folder.
    const WriteResult moved = s.Rename("missing.json", "kept.json");
    EXPECT_EQ(moved.failure, WriteFailure::FolderGone) << moved.error;
}

// A full disk and a read-only one, on a small file system of the test's own.
TEST(Storage, AFullOrReadOnlyDiskKeepsThePreviousFile) {
    struct Case {
        const char* what;
        WriteFailure cause;
        // Returns false if the disk could not be brought into the wanted state, which stops the
        // test.
        bool (*refuse)(test::SmallDisk&);
    };
    const Case cases[] = {
        {"a full disk", WriteFailure::NoSpace, [](test::SmallDisk& disk) { return disk.Fill(); }},
        {"a read-only disk", WriteFailure::ReadOnly,
         [](test::SmallDisk& disk) { return disk.SetReadOnly(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SmallDisk disk;
        // The skip returns from the test function, so the remaining cases are not tried either.
        if (!disk.Ok())
            GTEST_SKIP() << disk.Why();
        Storage s(disk.Path());
        ASSERT_TRUE(s.WriteAtomic("a.json", "precious"));
        ASSERT_TRUE(c.refuse(disk));
        // 8192 bytes in place of the 8 of "precious", so the new content needs room that the old
        // one did not.
        const WriteResult r = s.WriteAtomic("a.json", std::string(8192, 'x'));
        EXPECT_EQ(WriteFailureName(r.failure), std::string(WriteFailureName(c.cause))) << r.error;
        EXPECT_EQ(s.ReadText("a.json").value_or(""), "precious");
        // On these disks the failed write must not leave its partial file behind.
        EXPECT_FALSE(s.Exists("a.json.tmp"));
    }
}

TEST(Storage, AsyncReadIsPolled) {
    TempDir d;
    Storage s(d.path);
    ASSERT_TRUE(s.WriteAtomic("b.txt", "hello"));
    auto read = s.ReadTextAsync("b.txt");
    while (!read->Poll())
        std::this_thread::yield();
    EXPECT_EQ(read->Result().value_or(""), "hello");
    auto missing = s.ReadTextAsync("none.txt");
    while (!missing->Poll())
        std::this_thread::yield();
    // A missing file still completes; it is told apart by its empty result, so waiting for it does
    // not hang.
    EXPECT_FALSE(missing->Result().has_value());
}

TEST(Storage, AsyncWritesArePolledAndSayWhyAFileFailed) {
    for (bool deterministic : {false, true}) {
        SCOPED_TRACE(deterministic ? "deterministic" : "on a worker");
        TempDir d;
        Storage s(d.path);
        // Set before the write starts, so that the mode applies to it.
        s.SetDeterministicIO(deterministic);
        // A folder squatting on the second file's temporary name fails that file alone.
        std::filesystem::create_directory(d.path / "b.txt.tmp");
        const auto write = s.WriteAtomicAsync({{"a.txt", "one"}, {"b.txt", "two"}});
        // In deterministic mode the first Poll must already report completion; otherwise the loop
        // below waits for the worker.
        if (deterministic)
            EXPECT_TRUE(write->Poll());
        while (!write->Poll())
            std::this_thread::yield();
        // One result per file, in the order of the request, so index 1 belongs to "b.txt".
        ASSERT_EQ(write->Results().size(), 2u);
        EXPECT_TRUE(write->Results()[0]);
        EXPECT_EQ(write->Results()[1].failure, WriteFailure::IoError);
        EXPECT_NE(write->Results()[1].error.find("b.txt.tmp"), std::string::npos)
            << write->Results()[1].error;
        // The batch is not undone as a whole: the first file stays written although the second
        // failed.
        EXPECT_EQ(s.ReadText("a.txt").value_or(""), "one");
        EXPECT_FALSE(s.Exists("b.txt"));
    }
}

TEST(Storage, AsyncWritesLandInTheOrderTheyWereStarted) {
    TempDir d;
    Storage s(d.path);
    s.SetDurable(false); // the held write goes through a pipe
    // Stands at the temporary name of "gate.txt", so the first write stops there until Release.
    test::HeldWrite held(d.path / "gate.txt.tmp");
    ASSERT_TRUE(held.Ok());
    // The gate comes first in the batch, so "a.txt" cannot be written before the release; its
    // absence below therefore speaks for both writes.
    const auto first = s.WriteAtomicAsync({{"gate.txt", "held"}, {"a.txt", "older"}});
    const auto second = s.WriteAtomicAsync({{"a.txt", "newer"}});
    // The second waits for the first however long the first takes: give it every chance not to.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(first->Poll());
    EXPECT_FALSE(second->Poll());
    EXPECT_FALSE(s.Exists("a.txt"));
    // Release hands back the bytes that the blocked write had sent.
    EXPECT_EQ(held.Release(), "held");
    // Waiting for the second alone must be enough, as the first has to be finished before it
    // starts.
    second->Wait();
    EXPECT_TRUE(first->Poll());
    for (const WriteResult& r : first->Results())
        EXPECT_TRUE(r) << r.error;
    // Had the two run in the other order, "older" would be left here.
    EXPECT_EQ(s.ReadText("a.txt").value_or(""), "newer");
}

TEST(Storage, ReadsOnlyRegularFilesWithinTheCap) {
    TempDir d;
    namespace fs = std::filesystem;
    const size_t cap = 1000;
    Storage s(d.path);
    ASSERT_TRUE(s.WriteAtomic("small.json", "{}"));
    // Exactly at the cap of 1000 bytes, which is still allowed; the large file below is one byte
    // over.
    ASSERT_TRUE(s.WriteAtomic("full.json", std::string(cap, ' ')));
    {
        // The temporary stream closes at the end of the statement, so its two bytes are in the
        // file before it is resized.
        std::ofstream(d.path / "large.json") << "{}";
        fs::resize_file(d.path / "large.json", cap + 1); // sparse: nothing is written
    }
    // Nobody writes to this pipe, so an ordinary open for reading would block for good.
    ASSERT_EQ(::mkfifo((d.path / "fifo.json").c_str(), 0600), 0);
    // Reading this device has no end, and the link shows that the type of the target counts, not
    // that of the link.
    fs::create_symlink("/dev/zero", d.path / "zero.json");
    fs::create_directory(d.path / "folder.json");
    // A link to nothing must be reported like a missing file, not as something irregular.
    fs::create_symlink(d.path / "nowhere.json", d.path / "dangling.json");
    struct Case {
        const char* name;
        ReadFailure failure;
    };
    const Case cases[] = {
        {"small.json", ReadFailure::None},      {"full.json", ReadFailure::None},
        {"large.json", ReadFailure::TooLarge},  {"fifo.json", ReadFailure::NotRegular},
        {"zero.json", ReadFailure::NotRegular}, {"folder.json", ReadFailure::NotRegular},
        {"missing.json", ReadFailure::Missing}, {"dangling.json", ReadFailure::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Through the worker thread, which must neither hang on the pipe nor read the device.
        const auto read = s.ReadTextAsync(c.name, cap);
        while (!read->Poll())
            std::this_thread::yield();
        EXPECT_EQ(read->Failure(), c.failure) << read->Error();
        // A result without a failure, or an error text without one, would be a contradiction; the
        // three answers must agree.
        EXPECT_EQ(read->Result().has_value(), c.failure == ReadFailure::None);
        EXPECT_EQ(read->Error().empty(), c.failure == ReadFailure::None);
    }
}

TEST(Storage, AWriteGoesThroughALinkToItsTarget) {
    TempDir d, elsewhere;
    namespace fs = std::filesystem;
    Storage s(d.path);
    // An absolute link, a relative one, a chain of two and one whose target is not there yet.
    fs::create_symlink(elsewhere.path / "a.json", d.path / "absolute.json");
    fs::create_directory(d.path / "sub");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("sub/b.json", d.path / "relative.json");
    fs::create_symlink(d.path / "absolute.json", d.path / "chain.json");
    std::ofstream(elsewhere.path / "a.json") << "old";
    std::ofstream(d.path / "sub" / "b.json") << "old";
    const std::pair<const char*, fs::path> cases[] = {
        {"absolute.json", elsewhere.path / "a.json"},
        {"relative.json", d.path / "sub" / "b.json"},
        {"chain.json", elsewhere.path / "a.json"},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        // The content includes the name, because two cases end in the same target: after
        // "absolute.json" the chain must overwrite it with "new chain.json".
        ASSERT_TRUE(s.WriteAtomic(name, std::string("new ") + name));
        // Renaming the temporary file over the link itself would turn it into a regular file and
        // leave the target old.
        EXPECT_TRUE(fs::is_symlink(d.path / name));
        EXPECT_EQ(Storage::ReadFile(target).value_or(""), std::string("new ") + name);
        EXPECT_EQ(s.ReadText(name).value_or(""), std::string("new ") + name);
        // The temporary name may be left neither beside the target nor beside the link.
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
        EXPECT_FALSE(fs::exists(d.path / (std::string(name) + ".tmp")));
    }
    // The folder exists and only the file is missing, so the write creates it. A link into a
    // missing folder is a failure instead, as tested above.
    fs::create_symlink(elsewhere.path / "later.json", d.path / "dangling.json");
    ASSERT_TRUE(s.WriteAtomic("dangling.json", "made"));
    EXPECT_TRUE(fs::is_symlink(d.path / "dangling.json"));
    EXPECT_EQ(Storage::ReadFile(elsewhere.path / "later.json").value_or(""), "made");
}

TEST(Storage, LeftoverTemporaryFilesAreRemoved) {
    TempDir d, elsewhere;
    namespace fs = std::filesystem;
    Storage s(d.path);
    // Nothing to remove gives false, so true means that a file was really deleted.
    EXPECT_FALSE(s.RemoveLeftoverTemporary("a.json"));
    std::ofstream(d.path / "a.json.tmp") << "half a sa";
    EXPECT_TRUE(s.RemoveLeftoverTemporary("a.json"));
    EXPECT_FALSE(fs::exists(d.path / "a.json.tmp"));
    // Beside where a link leads, as a write through it leaves it.
    fs::create_symlink(elsewhere.path / "b.json", d.path / "b.json");
    std::ofstream(elsewhere.path / "b.json.tmp") << "half";
    EXPECT_TRUE(s.RemoveLeftoverTemporary("b.json"));
    EXPECT_FALSE(fs::exists(elsewhere.path / "b.json.tmp"));
    // Only files: a folder in the way is not ours to remove.
    fs::create_directory(d.path / "c.json.tmp");
    EXPECT_FALSE(s.RemoveLeftoverTemporary("c.json"));
    EXPECT_TRUE(fs::is_directory(d.path / "c.json.tmp"));
}

TEST(Resources, RefusesPathsOutsideAssets) {
    Resources r;
    // Neither climbing out with ".." nor an absolute path may leave the asset folder, even if the
    // file named exists.
    EXPECT_FALSE(r.LoadFile("../CMakeLists.txt").has_value());
    EXPECT_FALSE(r.LoadFile("/etc/passwd").has_value());
}

// Where a program in bin/ finds its assets, from the folders that exist around it.
struct AssetLayoutCase {
    const char* name;
    // Created below the temporary folder, which stands for the parent of bin/; the expected path
    // is relative to it too.
    std::vector<std::string> folders;
    std::string expected;
};

class AssetsBesideTheProgram : public testing::TestWithParam<AssetLayoutCase> {};

TEST_P(AssetsBesideTheProgram, FindsTheFolderTheProgramShipsWith) {
    TempDir d;
    // Made for each case, as it is the folder the program is taken to run from.
    std::filesystem::create_directories(d.path / "bin");
    for (const std::string& dir : GetParam().folders)
        std::filesystem::create_directories(d.path / dir);
    EXPECT_EQ(Resources::FindRoot(d.path / "bin"), d.path / GetParam().expected);
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Resources, AssetsBesideTheProgram,
    testing::Values(
        AssetLayoutCase{"Installed", {"share/moonstone-saloon/Strings"}, "share/moonstone-saloon"},
        AssetLayoutCase{"BuildFolder", {"bin/assets/Strings"}, "bin/assets"},
        AssetLayoutCase{
            "BesideWinsOverShare", {"bin/assets/Strings", "share/moonstone-saloon/Strings"}, "bin/assets"},
        // A folder without string files is not the game's; what is missing is then looked for in the
        // install's folder and reported as missing there.
        AssetLayoutCase{"AssetsWithoutStrings", {"bin/assets/data"}, "share/moonstone-saloon"},
        AssetLayoutCase{"Nothing", {}, "share/moonstone-saloon"}),
    [](const testing::TestParamInfo<AssetLayoutCase>& c) { return std::string(c.param.name); });

TEST(Resources, AMovedInstallReadsItsOwnFiles) {
    TempDir d;
    const std::filesystem::path strings = d.path / "a" / "share" / "moonstone-saloon" / "Strings";
    std::filesystem::create_directories(d.path / "a" / "bin");
    std::filesystem::create_directories(strings);
    std::ofstream(strings / "English.txt") << "KEY,moved";
    // Renamed after the file was written, so a root remembered from the old place would find
    // nothing.
    std::filesystem::rename(d.path / "a", d.path / "b");
    const Resources moved(Resources::FindRoot(d.path / "b" / "bin"));
    // The name is given without its extension; LoadText has to find "English.txt" from it.
    EXPECT_EQ(moved.LoadText("Strings/English").value_or(""), "KEY,moved");
}

TEST(Resources, TheBuildFolderFindsTheSourceAssets) {
    if (std::getenv("MOONSTONE_ASSETS"))
        GTEST_SKIP() << "MOONSTONE_ASSETS chooses the folder";
    // The tests run from the build folder, where configuring links assets/ beside the programs.
    const std::filesystem::path root = Resources::DefaultRoot();
    std::error_code ec;
    // Compares the folders themselves and not the spelling of the paths, so a link matches its
    // target. With the error code a missing folder gives false and does not throw.
    EXPECT_TRUE(std::filesystem::equivalent(root, MOONSTONE_ASSETS_DIR, ec)) << root;
}

TEST(Random, DrawsStayInRange) {
    ms::Random r(42);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(2, 15);
        // Integer ranges leave out the upper bound, so 14 is the highest draw. ASSERT ends the
        // test at the first bad draw instead of reporting thousands.
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 15);
        float f = r.Range(-3.f, 3.f);
        ASSERT_GE(f, -3.f);
        // Real ranges may return the upper bound.
        ASSERT_LE(f, 3.f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    ms::Random a(7), b(7);
    // Two generators with the same seed must give the same first draw.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

} // namespace
} // namespace ms
