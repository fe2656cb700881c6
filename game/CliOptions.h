#pragma once
// The option reading every `pimpo` command shares.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pimpo {

inline bool wantsHelp(const std::vector<std::string>& args) {
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// "--name value": false when args[i] is not `name`; a missing value ends the program (status 2).
inline bool takeOption(const std::vector<std::string>& args, size_t& i, const char* name,
                       std::string& out) {
    if (args[i] != name) return false;
    if (i + 1 >= args.size()) {
        std::fprintf(stderr, "pimpo: %s needs a value\n", name);
        std::exit(2);
    }
    out = args[++i];
    return true;
}

}  // namespace pimpo
