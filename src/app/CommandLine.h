// CommandLine: turns argv into RunOptions, or a message saying what is wrong. Used by main().
#pragma once

#include "app/RunOptions.h"

#include <string>
#include <vector>

namespace pb {

class CommandLine {
  public:
    struct Result {
        RunOptions options;
        std::string error; // empty when the command line is good
    };

    static Result parse(const std::vector<std::string>& args);
    static std::string usage();
    static std::string help();
};

} // namespace pb
