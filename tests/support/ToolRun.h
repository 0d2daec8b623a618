/*
 * Runs a shell command line and returns its exit status and both outputs as strings, so that tests
 * can drive a program from outside. RunTool only puts the quoted tool path in front; RunCommand
 * redirects the three streams to files in a scratch folder, waits for the command, reads the files
 * back with Slurp and deletes the folder. Lines and TempFolder help callers split an output and
 * keep a data folder across runs.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ms::test {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a shell command line, feeding `input` on standard input (empty input: /dev/null), and keeps
// its exit status and both outputs.
inline ToolRun RunCommand(const std::string& commandLine, const std::string& input = "") {
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("ms_run_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir);
    std::string cmd = commandLine;
    if (!input.empty()) {
        // The unnamed stream closes at the end of this statement, so the input is complete before
        // the shell opens it.
        std::ofstream(dir / "in", std::ios::binary) << input;
        cmd += " < '" + (dir / "in").string() + "'";
    } else {
        cmd += " < /dev/null";
    }
    cmd += " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    ToolRun r;
    const int raw = std::system(cmd.c_str());
    // Exit codes run from 0 to 255, so -1 can only mean the shell did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    fs::remove_all(dir);
    return r;
}

// Runs moonstone-tool with `args`.
inline ToolRun RunTool(const std::string& args, const std::string& input = "") {
    return RunCommand(std::string("'") + MOONSTONE_TOOL_PATH + "' " + args, input);
}

// A closing newline adds no empty last entry.
inline std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A fresh folder removed at the end of the test.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string p = (std::filesystem::temp_directory_path() / "ms-test-XXXXXX").string();
        path = ::mkdtemp(p.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace ms::test
