#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace ms {

// Reads text one line at a time without ever holding more than a bounded line: a longer line is
// reported, never stored, and its rest is skipped unread (only if the caller asks for the next line),
// so an endless or hostile input such as /dev/zero costs no memory. The line break ('\n', or "\r\n")
// is not part of the line.
class LineReader {
public:
    // Far beyond any hand or script command, small enough to hold without a thought.
    static constexpr size_t kDefaultMaxLength = 4096;

    enum class Result {
        Line,    // `line` holds the next line
        TooLong, // the next line is longer than MaxLength(); `line` is empty
        End,     // no more lines
        Failed,  // the input could not be read
    };

    explicit LineReader(std::istream& in, size_t maxLength = kDefaultMaxLength);

    Result Next(std::string& line);
    // The number of the line Next last returned (or reported as too long), from 1.
    int Number() const { return m_number; }
    size_t MaxLength() const { return m_maxLength; }

private:
    std::istream& m_in;
    size_t m_maxLength;
    std::string m_buffer;
    int m_number = 0;
    bool m_skipping = false; // the rest of a line that was too long is still unread
};

} // namespace ms
