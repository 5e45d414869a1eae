// HeadlessHostServices: the host services of a run without a window. Logs go to a file (or
// stderr) through LogFile, which folds repeated lines and caps the file; links and vibration are
// only logged (a link is reported as not opened), quitting sets a flag the frame loop reads.
// Created by the app for --headless runs and used as the base of the desktop services.
#pragma once

#include "engine/services/HostServices.h"
#include "engine/services/LogFile.h"

#include <string>

namespace pb {

class HeadlessHostServices : public HostServices {
  public:
    // Logs to `logPath`, or to stderr when it is empty or cannot be written (said on stderr).
    explicit HeadlessHostServices(const std::string& logPath = "");
    ~HeadlessHostServices() override;
    HeadlessHostServices(const HeadlessHostServices&) = delete;
    HeadlessHostServices& operator=(const HeadlessHostServices&) = delete;

    void vibrate() override;
    void vibrateFor(int milliseconds) override;
    bool openUrl(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    int systemMemoryMB() const override;
    void log(const std::string& line) override;
    void flushLogIfDue() override { log_.flushIfDue(); }

    bool quitRequested() const override { return quitRequested_; }

  private:
    LogFile log_;
    bool quitRequested_ = false;
};

} // namespace pb
