// TempDir: a fresh folder under /tmp for one test, removed with everything in it (made writable
// first, for tests that take the rights away) when the test ends.
#pragma once

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace pb::test {

class TempDir {
  public:
    TempDir() {
        char tmpl[] = "/tmp/parkbay-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made)
            throw std::runtime_error("cannot make a temporary folder under /tmp");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> list() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};

} // namespace pb::test
