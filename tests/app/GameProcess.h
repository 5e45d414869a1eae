// GameProcess: the real game binary (PARKBAY_TEST_BIN) started as a child process for tests
// that need a process of its own: signals, environment variables, exit statuses. Output goes to
// files in a folder the test gives; the environment is the test's own with the changes asked
// for. Waits poll with generous bounds that only catch a hang.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace pb::test {

class GameProcess {
  public:
    // Environment changes: a value sets the variable, std::nullopt removes it.
    using EnvChanges = std::map<std::string, std::optional<std::string>>;

    // `pendingSignal`: the game starts with that signal already waiting (sent to a shell with
    // the signal blocked, which then becomes the game), so it comes before the game's first step.
    GameProcess(const std::vector<std::string>& args, const std::string& dir,
                const EnvChanges& env = {}, int pendingSignal = 0)
        : out_(dir + "/stdout"), err_(dir + "/stderr") {
        std::vector<std::string> argv{PARKBAY_TEST_BIN};
        if (pendingSignal)
            argv = {"/bin/sh", "-c", "kill -" + std::to_string(pendingSignal) + " $$; exec \"$@\"",
                    "sh", PARKBAY_TEST_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (!env.count(entry.substr(0, entry.find('='))))
                envp.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value)
                envp.push_back(name + "=" + *value);
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (auto& s : v)
                p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto argp = pointers(argv);
        auto envpp = pointers(envp);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        if (pendingSignal) {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, pendingSignal);
            posix_spawnattr_setsigmask(&attr, &blocked);
            posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
        }
        if (posix_spawn(&pid_, argv[0].c_str(), &files, &attr, argp.data(), envpp.data()) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&files);
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int sig) { ::kill(pid_, sig); }

    // The wait status once the process has ended within `limit`, else nothing (it is then
    // killed so the test does not hang).
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() > end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }
    // Whether `file` has come to contain `text` within `limit` (false too if the process ended).
    bool waitForText(const std::string& file, const std::string& text,
                     std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (slurp(file).find(text) != std::string::npos)
                return true;
            int status = 0;
            if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            if (status_)
                return slurp(file).find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string out() const { return slurp(out_); }
    std::string err() const { return slurp(err_); }

    static std::string slurp(const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string out_, err_;
};

} // namespace pb::test
