#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ms {

// What reading a save file had to read differently from the file, one line per member that needed it,
// each line starting with the member's name ("Bank -40 is below 0; read as 0").
class SaveNotes {
public:
    void Add(const std::string& member, const std::string& what) { m_lines.push_back(member + " " + what); }
    void AddLine(std::string line) { m_lines.push_back(std::move(line)); }
    bool Empty() const { return m_lines.empty(); }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace ms
