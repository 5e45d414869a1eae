// Frame time of the driving scene (day level 1 of the shipped content) and of the main menu's
// garage at 1280x720 in a real window: engine frame, 3D passes (shadow map, main camera with
// post-processing, the driving scene's minimap camera), UI and the wait for the finished picture
// (glFinish), as a player's frame would cost. Needs a display (under Xvfb it measures
// Mesa's llvmpipe); skips with a message when there is none.
// Run: Xvfb :77 -screen 0 1280x720x24 & DISPLAY=:77 build/bench/parkbay_bench
//      --benchmark_filter=Render
// The post:1 cases are the scenes as shipped, post:0 the same frames without post-processing.
// BM_RenderDrivingFloor is the floor of the driving frame: the same scene and camera drawn with
// depth and one plain colour only (PlainFrameRenderer), which make bench-floors sets against
// the full look. BM_RenderDrivingFrameScaled is the shipped driving frame at render scales of
// 100, 75 and 50%.
// BM_RenderMenuScreen draws the main menu past the privacy notice and the name entry (0) and the
// garage (1). BM_RenderDrivingPasses splits the shipped driving frame into its passes. Every
// case counts the UI's draws and quads of a frame (ui_draws, ui_quads) and the CPU a frame takes
// over all the process's threads (cpu_ms).
// With PARKBAY_BENCH_SHOT=FILE.png set it also writes the last measured frame as a PNG. With
// PARKBAY_BENCH_LEAVE_OUT set (see leaveOut) it draws the frame without the parts it names, so
// runs beside the whole frame give each part's cost: "minimap" the frame without the minimap,
// "cameras" the UI alone, "main,ui" the minimap alone, "cameras,ui" neither.
#include "PlainFrameRenderer.h"
#include "app/ObjectPath.h"
#include "app/SceneRegistry.h"
#include "backends/FontAtlas.h"
#include "backends/GlRenderer.h"
#include "backends/PngWriter.h"
#include "backends/SdlWindow.h"
#include "backends/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/services/HeadlessHostServices.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiInputField.h"
#include "gameplay/GamePlayManager.h"
#include "platform/Minimap.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <epoxy/gl.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The floor case draws the plain floor instead of the game's look; the passes case draws the
// look and waits for the driver after each pass to time it (the waits make the frame slower).
enum class Drawn { Look, Floor, Passes };

// The processor time of every thread of the process so far, in ms.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Taps through the main menu the way a new player does: the privacy notice, a name, and for
// the garage LET'S GO. False when a button is missing.
bool openMenuScreen(pb::Engine& engine, bool garage) {
    std::string why;
    auto click = [&](const char* path) {
        pb::GameObject* o = pb::ObjectPath::find(engine, path, why);
        auto* button = o ? o->getComponent<pb::UiButton>() : nullptr;
        if (button)
            button->click();
        engine.frame(1.0f / 60.0f);
        return button != nullptr;
    };
    pb::GameObject* field = pb::ObjectPath::find(engine, "Canvas/NameData/Card/InputName", why);
    if (auto* input = field ? field->getComponent<pb::UiInputField>() : nullptr)
        input->text = "Ann";
    if (!click("Canvas/PrivacyPolicyPanel/Card/AcceptButton") ||
        !click("Canvas/NameData/Card/EnterButton"))
        return false;
    if (garage && !click("Canvas/BottomButtons/LetsGoButton"))
        return false;
    for (int i = 0; i < 40; ++i) // the panels' moves settle
        engine.frame(1.0f / 60.0f);
    return true;
}

// Hides what PARKBAY_BENCH_LEAVE_OUT names from the frame, a comma-separated list of: "ui" (every
// UI canvas), "cameras" (every camera), "main" (every camera but the minimap's), "minimap".
void leaveOut(pb::Engine& engine) {
    const char* list = std::getenv("PARKBAY_BENCH_LEAVE_OUT");
    if (!list)
        return;
    std::string parts = std::string(",") + list + ",";
    auto named = [&](const char* part) {
        return parts.find(std::string(",") + part + ",") != std::string::npos;
    };
    auto* map = engine.findComponent<pb::Minimap>();
    if (named("ui")) {
        std::vector<pb::GameObject*> canvases;
        for (pb::UiCanvas* c : engine.registry<pb::UiCanvas>().active())
            canvases.push_back(&c->gameObject());
        for (pb::GameObject* o : canvases)
            o->setActive(false);
    }
    if (named("cameras") || named("main")) {
        std::vector<pb::Camera*> cameras = engine.registry<pb::Camera>().active();
        for (pb::Camera* c : cameras)
            if (named("cameras") || !map || c != map->camera())
                c->setEnabled(false);
    }
    if (named("minimap") && map)
        map->setEnabled(false);
}

void renderScene(benchmark::State& state, const char* scene, Drawn drawn = Drawn::Look,
                 float scale = 1.0f, int menuScreen = -1) {
    pb::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    std::string error;
    auto window = pb::SdlWindow::open(o, error);
    if (!window) {
        state.SkipWithError(("no display with OpenGL 3.3: " + error).c_str());
        return;
    }
    pb::HeadlessHostServices services("/dev/null");
    pb::MemoryPreferenceStore prefs;
    pb::Engine engine(services, prefs);
    // The game's own font, so the frame includes its texts.
    std::string fontError;
    std::shared_ptr<const pb::FontAtlas> font =
        pb::FontAtlas::load(std::string(PARKBAY_BENCH_DATA) + "/fonts/DejaVuSans-Bold.ttf",
                            pb::UiRenderer::kBakeSize, fontError);
    if (!font) {
        state.SkipWithError(fontError.c_str());
        return;
    }
    pb::GlRenderer renderer([](const std::string&) {}, font);
    renderer.setRenderScale(scale);
    std::ostringstream err;
    if (!pb::SceneRegistry::registerAll(engine, PARKBAY_BENCH_DATA, nullptr, err)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    engine.loadSceneNow(scene);
    if (menuScreen >= 0 && !openMenuScreen(engine, menuScreen == 1)) {
        state.SkipWithError("the main menu's buttons are not where they were");
        return;
    }
    leaveOut(engine);
    const glm::ivec2 size = window->drawableSize();
    engine.ui().setScreenSize(glm::vec2(size));
    auto warmUp = [&] { // shaders compiled, meshes and textures uploaded
        for (int i = 0; i < 3; ++i) {
            engine.frame(1.0f / 60.0f);
            renderer.render(engine, size);
            window->swap();
        }
    };
    warmUp();
    // Argument 0 is the game's low-quality setting, taken after the scene's start (which
    // applies the stored one): the driving scene's own switch (no post-processing, no shadow
    // map), or in the menu the post-processing moved off its layer.
    if (drawn == Drawn::Look && menuScreen < 0 && state.range(0) == 0) {
        if (auto* gm = engine.findComponent<pb::GamePlayManager>())
            gm->lowQualityOffButtonClicked();
        else if (auto* post = engine.findComponent<pb::PostProcessEffect>())
            post->gameObject().layer = 0;
        warmUp(); // the variants drawn without a shadow map
    }
    // Each pass's time: from the wait for the pass before (or the frame's start) to the wait
    // for its own pixels, summed over the iterations; the part of it the main thread took to
    // issue the pass (_issue: llvmpipe's vertex work and binning, and any wait for a picture
    // the pass reads); and the processor time every thread of the process spent meanwhile
    // (llvmpipe shades on threads of its own), which moves less with the machine's load than
    // the wall time does.
    std::map<std::string, double> passMs, passCpuMs;
    auto passStart = std::chrono::steady_clock::now();
    double passCpuStart = processCpuMs();
    if (drawn == Drawn::Passes)
        renderer.setPassMark([&](const char* pass) {
            passMs[std::string(pass) + "_issue"] +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          passStart)
                    .count();
            glFinish();
            const auto now = std::chrono::steady_clock::now();
            const double cpu = processCpuMs();
            passMs[pass] += std::chrono::duration<double, std::milli>(now - passStart).count();
            passCpuMs[pass] += cpu - passCpuStart;
            passStart = now;
            passCpuStart = cpu;
        });
    std::optional<pb::PlainFrameRenderer> plain;
    if (drawn == Drawn::Floor)
        plain.emplace();
    auto draw = [&] {
        if (plain)
            plain->render(engine, size);
        else
            renderer.render(engine, size);
    };
    if (plain)
        for (int i = 0; i < 3; ++i) {
            engine.frame(1.0f / 60.0f);
            draw();
            window->swap();
        }
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        passStart = std::chrono::steady_clock::now();
        passCpuStart = processCpuMs();
        draw();
        glFinish();
        window->swap();
    }
    const double n = static_cast<double>(state.iterations());
    // The CPU of every thread (llvmpipe's too) a frame takes: less moved by other work on the
    // machine than the wall time, which waits for the busiest of llvmpipe's threads.
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / n;
    for (const auto& [pass, ms] : passMs)
        state.counters[pass + "_ms"] = ms / n;
    for (const auto& [pass, ms] : passCpuMs)
        state.counters[pass + "_cpu"] = ms / n;
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    if (plain) // a floor that drew nothing would make any look seem cheap
        state.counters["draws"] = plain->drawCallsLastFrame();
    else {
        state.counters["ui_draws"] = renderer.ui().drawCallsLastFrame();
        state.counters["ui_quads"] = renderer.ui().itemsLastFrame();
    }
    if (const char* shot = std::getenv("PARKBAY_BENCH_SHOT")) {
        draw();
        std::string shotError;
        pb::PngWriter::write(shot, size.x, size.y, pb::GlRenderer::readPixels(size), shotError);
    }
}
void BM_RenderDrivingFrame(benchmark::State& state) {
    renderScene(state, "GamePlay");
    state.SetLabel(state.range(0) ? "goal: <= 2x BM_RenderDrivingFloor"
                                  : "goal: half the post:1 time");
}
void BM_RenderDrivingFloor(benchmark::State& state) {
    renderScene(state, "GamePlay", Drawn::Floor);
    state.SetLabel("the floor of post:1");
}
// The driving frame of the full look with the time of each pass (shadow map, scene, bloom,
// composite, minimap, UI) as counters in ms; the waits between passes add to the frame.
void BM_RenderDrivingPasses(benchmark::State& state) {
    renderScene(state, "GamePlay", Drawn::Passes);
}
void BM_RenderMenuFrame(benchmark::State& state) {
    renderScene(state, "MainMenu");
}
void BM_RenderMenuScreen(benchmark::State& state) {
    renderScene(state, "MainMenu", Drawn::Look, 1.0f, static_cast<int>(state.range(0)));
    state.SetLabel(state.range(0) ? "the garage" : "the main menu");
}
void BM_RenderDrivingFrameScaled(benchmark::State& state) {
    renderScene(state, "GamePlay", Drawn::Look, static_cast<float>(state.range(0)) / 100.0f);
}
BENCHMARK(BM_RenderDrivingFrame)
    ->ArgName("post")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDrivingFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDrivingPasses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDrivingFrameScaled)
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderMenuFrame)
    ->ArgName("post")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderMenuScreen)
    ->ArgName("screen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
