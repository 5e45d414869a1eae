// ShellRun: runs a game binary through the shell with extra environment settings, output to files
// in a scratch folder, and gives its exit code (-1 when a signal ended it) with what it printed.
// For the tests of what the game does at start with its data folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace pb::test {

struct ShellRun {
    int code = -1;
    std::string out, err;

    // `env` is put before the command as is, e.g. "PARKBAY_DATA=/tmp/x"; PARKBAY_DATA is unset
    // first, so the test's own environment does not choose the folder.
    static ShellRun of(const std::string& binary, const std::string& args,
                       const std::filesystem::path& scratch, const std::string& env = "") {
        const std::string out = (scratch / "stdout").string(), err = (scratch / "stderr").string();
        const std::string cmd = "env -u PARKBAY_DATA " + env + " '" + binary + "' " + args + " >'" +
                                out + "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        ShellRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace pb::test
