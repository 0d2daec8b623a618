#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ms {

// A file of game controller mappings in the format SDL reads: one controller a line,
// "GUID,name,binding:source,...,platform:Linux,", with "#" starting a comment. The file is checked
// whole before it is handed over, because the reader drops a line it cannot use without a word: a
// file with one bad line is refused whole, naming the line, so a player who edits it learns what is
// wrong.
class ControllerMappings {
public:
    static constexpr const char* kFileName = "gamecontrollerdb.txt";
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxLineLength = 4096;

    struct Verdict {
        bool ok = false;
        int mappings = 0; // lines that map a controller
        int line = 0;     // the first bad line (1-based), when not ok
        std::string why;  // what is wrong with it, when not ok
    };
    static Verdict Check(std::string_view text);
    // Why one line is no mapping, or empty when it is one.
    static std::string ProblemWith(std::string_view line);
};

} // namespace ms
