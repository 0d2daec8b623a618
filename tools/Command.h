#pragma once
#include <functional>
#include <map>
#include <string>

namespace ms::tool {

// Each subcommand of moonstone-tool registers itself from its own file.
using CommandFn = std::function<int(int argc, char** argv)>;

struct CommandInfo {
    CommandFn run;
    std::string summary;
};

std::map<std::string, CommandInfo>& Commands();

struct CommandRegistrar {
    CommandRegistrar(const std::string& name, const std::string& summary, CommandFn fn) {
        Commands()[name] = CommandInfo{std::move(fn), summary};
    }
};

} // namespace ms::tool
