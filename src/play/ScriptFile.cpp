/*
 * Feeds a script line by line from standard input, a named file or a stream the caller owns. Open
 * or Attach sets up the reader that NextLine draws from, and both sources then behave alike.
 */
#include "play/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace ms {

bool ScriptFile::Open(const std::string& name, std::string& error) {
    error.clear();
    if (name == "-") {
        Attach(std::cin);
        return true;
    }
    // A folder opens for reading on Linux and then fails at the first read, which would look like an
    // empty script that ran fine.
    std::error_code ec;
    // The error_code overload does not throw; a missing path yields false here and gets its
    // message from the open below.
    if (std::filesystem::is_directory(name, ec)) {
        error = "'" + name + "' is a folder, not a script";
        return false;
    }
    // Cleared first, so a cause left by an earlier call is not reported as this one's.
    errno = 0;
    m_file.open(name, std::ios::binary);
    if (!m_file) {
        const int why = errno;
        error = "cannot read the script '" + name + "'" +
                (why != 0 ? std::string(": ") + std::strerror(why) : "");
        return false;
    }
    Attach(m_file);
    return true;
}

void ScriptFile::Attach(std::istream& in) {
    m_reader.emplace(in);
}

bool ScriptFile::NextLine(std::string& line, std::string& error) {
    error.clear();
    // With nothing attached the result looks like the end of a script: false and an empty error.
    if (!m_reader)
        return false;
    switch (m_reader->Next(line)) {
    case LineReader::Result::Line:
        return true;
    case LineReader::Result::TooLong:
        error = "line " + std::to_string(m_reader->Number()) + ": longer than " +
                std::to_string(m_reader->MaxLength()) + " bytes";
        return false;
    case LineReader::Result::Failed:
        error = "the script could not be read after line " + std::to_string(m_reader->Number());
        return false;
    case LineReader::Result::End:
        break;
    }
    return false;
}

} // namespace ms
