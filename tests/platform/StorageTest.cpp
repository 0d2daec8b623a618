#include "engine/Storage.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Random.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ms {
namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string p = (std::filesystem::temp_directory_path() / "ms-storage-XXXXXX").string();
        path = ::mkdtemp(p.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
};

TEST(Storage, AtomicWriteReplacesTheFile) {
    TempDir d;
    Storage s(d.path);
    ASSERT_TRUE(s.WriteAtomic("a.json", "one"));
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
    EXPECT_FALSE(missing->Result().has_value());
}

TEST(Resources, RefusesPathsOutsideAssets) {
    Resources r;
    EXPECT_FALSE(r.LoadFile("../CMakeLists.txt").has_value());
    EXPECT_FALSE(r.LoadFile("/etc/passwd").has_value());
}

TEST(Random, DrawsStayInRange) {
    ms::Random r(42);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(2, 15);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 15);
        float f = r.Range(-3.f, 3.f);
        ASSERT_GE(f, -3.f);
        ASSERT_LE(f, 3.f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    ms::Random a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

} // namespace
} // namespace ms
