// The desktop stack behind WindowStack: each call hands the work to the class that does it.
#include "backends/DesktopFrameHost.h"
#include "backends/DesktopRunner.h"
#include "backends/SdlHostServices.h"
#include "backends/SdlSetup.h"
#include "backends/WindowPicture.h"
#include "backends/WindowStack.h"

namespace pb {
namespace {

class HostWindow final : public WindowStack::Window {
  public:
    explicit HostWindow(std::unique_ptr<DesktopFrameHost> host) : host_(std::move(host)) {}
    bool step(int frame) override { return host_->step(frame); }
    void setDrawing(bool drawing) override { host_->setDrawing(drawing); }
    int exitCode() const override { return host_->exitCode(); }

  private:
    std::unique_ptr<DesktopFrameHost> host_;
};

class ScriptPicture final : public WindowStack::Picture {
  public:
    ScriptPicture(Engine& engine, const std::string& fontPath) : picture_(engine, fontPath) {}
    bool write(const std::string& file, std::string& error) override {
        return picture_.write(file, error);
    }
    void release() override { picture_.release(); }

  private:
    WindowPicture picture_;
};

class DesktopWindowStack final : public WindowStack {
  public:
    // SDL must leave SIGINT and SIGTERM to the game's own handling; the hint has to be in
    // place before any SDL subsystem starts, and nothing of SDL runs before the stack exists.
    DesktopWindowStack() { SdlSetup::leaveStopSignalsToTheGame(); }

    std::unique_ptr<HeadlessHostServices> hostServices(const std::string& logPath) override {
        return std::make_unique<SdlHostServices>(logPath);
    }
    std::unique_ptr<Window> open(EnginePreparation prepare, const DesktopOptions& options,
                                 std::ostream& err, int& exitCode) override {
        auto host = DesktopRunner::start(std::move(prepare), options, err, exitCode);
        return host ? std::make_unique<HostWindow>(std::move(host)) : nullptr;
    }
    std::unique_ptr<Picture> picture(Engine& engine, const std::string& fontPath) override {
        return std::make_unique<ScriptPicture>(engine, fontPath);
    }
};

} // namespace
} // namespace pb

extern "C" pb::WindowStack* parkbay_window_stack() {
    static pb::DesktopWindowStack stack;
    return &stack;
}
