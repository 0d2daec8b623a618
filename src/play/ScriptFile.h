#pragma once
#include "rules/LineReader.h"

#include <fstream>
#include <istream>
#include <optional>
#include <string>

namespace ms {

// A play script as a command line names it, read line by line; "-" is standard input. Both programs
// refuse the same things with the same words: a folder, a file that cannot be opened, a line longer
// than LineReader's bound (so /dev/zero is refused, not read into memory) and a read that fails.
class ScriptFile {
public:
    ScriptFile() = default;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // False with `error` set when `name` is a folder or cannot be opened for reading.
    bool Open(const std::string& name, std::string& error);
    // Reads from a stream the caller keeps alive (standard input, a test's text).
    void Attach(std::istream& in);

    // The next line without its line break. False at the end of the script, and then `error` is empty,
    // or when the line is too long or the script cannot be read, with `error` naming the line.
    bool NextLine(std::string& line, std::string& error);
    // The number of the line NextLine last gave, from 1.
    int LineNumber() const { return m_reader ? m_reader->Number() : 0; }

private:
    std::ifstream m_file;
    std::optional<LineReader> m_reader;
};

} // namespace ms
