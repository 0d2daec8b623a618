#include "rules/LineReader.h"
#include "play/ScriptFile.h"

#include "support/ToolRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace ms {
namespace {

using R = LineReader::Result;

// Every result of reading `text` with lines of at most `max` bytes, lines as "=text", refusals as
// "too long @N".
std::vector<std::string> ReadAll(const std::string& text, size_t max) {
    std::istringstream in(text);
    LineReader reader(in, max);
    std::vector<std::string> out;
    std::string line;
    for (R r; (r = reader.Next(line)) != R::End;) {
        if (r == R::Line)
            out.push_back("=" + line);
        else if (r == R::TooLong)
            out.push_back("too long @" + std::to_string(reader.Number()));
        else
            out.push_back("failed");
    }
    return out;
}

TEST(LineReader, LinesUpToTheBoundAndRefusalsPastIt) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        size_t max;
        V results;
    };
    const Case cases[] = {
        {"", 3, {}},
        {"\n", 3, {"="}},
        {"a\nbb\r\n\nccc", 3, {"=a", "=bb", "=", "=ccc"}},
        {"abc\n", 3, {"=abc"}},
        {"abcd\nef\n", 3, {"too long @1", "=ef"}},
        {"abcdefghij\nef", 3, {"too long @1", "=ef"}},
        {"ab\nabcdefgh", 3, {"=ab", "too long @2"}},
        {"abcd\nabcde\nx\r\n", 3, {"too long @1", "too long @2", "=x"}},
        // The bound counts a line's bytes before "\n", a carriage return among them.
        {"abc\r\n", 3, {"too long @1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.text, c.max), c.results) << '"' << c.text << "\" max " << c.max;
    // Bytes are bytes: a NUL is part of the line.
    EXPECT_EQ(ReadAll(std::string("a\0b\nc", 5), 3), (V{std::string("=a\0b", 4), "=c"}));
}

// Endless 'A's, as /dev/zero gives endless NULs.
class Endless : public std::streambuf {
public:
    Endless() { setg(m_block, m_block, m_block + sizeof m_block); }

protected:
    int_type underflow() override {
        setg(m_block, m_block, m_block + sizeof m_block);
        return traits_type::to_int_type(m_block[0]);
    }

private:
    char m_block[4096] = {};
};

TEST(LineReader, AnEndlessLineIsRefusedWithoutReadingItWhole) {
    Endless endless;
    std::istream in(&endless);
    LineReader reader(in, 64);
    std::string line;
    EXPECT_EQ(reader.Next(line), R::TooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(reader.Number(), 1);
}

TEST(LineReader, AReadThatFailsIsNotTheEnd) {
    test::TempFolder folder;
    std::ifstream in(folder.path); // opens on Linux; every read then fails
    LineReader reader(in);
    std::string line;
    EXPECT_EQ(reader.Next(line), R::Failed);
}

TEST(ScriptFile, RefusesWhatIsNotAReadableScript) {
    test::TempFolder folder;
    const auto script = folder.path / "script.txt";
    std::ofstream(script) << "wait 1\r\n" << std::string(5000, ' ') << "\ndump\n";
    struct Case {
        std::string name;
        bool opens;
        const char* says; // at Open, or at the first line that cannot be read
    };
    const Case cases[] = {
        {folder.path.string(), false, "is a folder, not a script"},
        {(folder.path / "missing.txt").string(), false, "cannot read the script"},
        {"/dev/zero", true, "line 1: longer than 4096 bytes"},
        {script.string(), true, "line 2: longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        ScriptFile file;
        std::string error, line;
        ASSERT_EQ(file.Open(c.name, error), c.opens) << c.name << " -> " << error;
        if (c.opens) {
            while (file.NextLine(line, error))
                EXPECT_EQ(line, "wait 1");
        }
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << " -> " << error;
    }
}

} // namespace
} // namespace ms
