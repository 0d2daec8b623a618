#include "rules/LineReader.h"

#include <algorithm>
#include <limits>

namespace ms {

LineReader::LineReader(std::istream& in, size_t maxLength)
    : m_in(in), m_maxLength(std::max<size_t>(maxLength, 1)), m_buffer(m_maxLength + 1, '\0') {}

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    if (m_skipping) {
        m_in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        m_skipping = false;
    }
    if (m_in.bad())
        return Result::Failed;
    if (!m_in.good())
        return Result::End;
    // Room for one more byte than a line may have: filling it without meeting the line break means
    // the line is too long.
    m_in.getline(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    const std::streamsize extracted = m_in.gcount();
    if (m_in.bad())
        return Result::Failed;
    if (m_in.eof() && extracted == 0)
        return Result::End;
    ++m_number;
    if (m_in.fail() && !m_in.eof()) {
        // Stopped on the bound, not on a line break: more of this line is still to come.
        m_in.clear(m_in.rdstate() & ~std::ios::failbit);
        m_skipping = true;
        return Result::TooLong;
    }
    // The line break, when there was one, was extracted but not stored.
    const auto stored = static_cast<size_t>(m_in.eof() ? extracted : extracted - 1);
    line.assign(m_buffer.data(), stored);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Result::Line;
}

} // namespace ms
