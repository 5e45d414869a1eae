// RecordingHostServices: host services for tests. Records every log line, link, vibration and
// quit instead of reaching the device (a quit is answered as asked for); the system memory is
// whatever the test sets, and so is whether a link opens.
#pragma once

#include "engine/services/HostServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pb::test {

class RecordingHostServices : public HostServices {
  public:
    void vibrate() override { ++vibrations; }
    // A short buzz is kept apart from the outcome buzzes `vibrations` counts.
    void vibrateFor(int milliseconds) override { shortVibrations.push_back(milliseconds); }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return urlsOpen;
    }
    void quit() override { ++quits; }
    bool quitRequested() const override { return quits > 0; }
    int systemMemoryMB() const override { return memoryMB; }
    void log(const std::string& line) override { logs.push_back(line); }

    bool logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    bool loggedContaining(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    int vibrations = 0;
    int quits = 0;
    int memoryMB = 4096;
    bool urlsOpen = true;             // what openUrl reports: false plays a machine with no browser
    std::vector<int> shortVibrations; // the length of each short buzz, in milliseconds
    std::vector<std::string> urls;
    std::vector<std::string> logs;
};

} // namespace pb::test
