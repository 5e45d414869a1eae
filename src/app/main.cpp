// Entry point of the game: parses the command line and runs the App.
#include "app/App.h"
#include "app/CommandLine.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pb::CommandLine::parse(args);
    if (!parsed.error.empty()) {
        std::cerr << "parkbay: " << parsed.error << "\n" << pb::CommandLine::usage() << "\n";
        return 2;
    }
    try {
        return pb::App(parsed.options, std::cout, std::cerr).run();
    } catch (const std::exception& e) {
        std::cerr << "parkbay: fatal error: " << e.what() << "\n";
        return 1;
    }
}
