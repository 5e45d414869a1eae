#include "app/WebPage.h"

#include "app/App.h"
#include "platform/TapTargets.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pb {

void WebPage::framePresented(const App& app) {
    ++frames_;
    std::string screen = app.screenName();
#ifdef __EMSCRIPTEN__
    // The page compares this count with the frames it shows (requestAnimationFrame).
    EM_ASM({ Module.parkbayFramesRendered = $0; }, frames_);
    // The game's own frames: more than those drawn while a script catches up with the clock.
    EM_ASM({ Module.parkbayGameFrames = $0; }, app.framesRun());
    if (screen != screen_)
        EM_ASM({ Module.parkbayScreen = UTF8ToString($0); }, screen.c_str());
    if (frames_ == 1)
        EM_ASM(if (Module.parkbayFirstFrame) Module.parkbayFirstFrame(););
    // A page (its layout test) that wants the tap targets sets the flag; they come once, as
    // JSON in CSS pixels, after the next frame.
    if (Engine* engine = app.engine();
        engine && EM_ASM_INT({ return Module.parkbayWantTapTargets ? 1 : 0; })) {
        const std::string targets = TapTargets::json(*engine);
        EM_ASM(
            {
                Module.parkbayTapTargets = UTF8ToString($0);
                Module.parkbayWantTapTargets = false;
            },
            targets.c_str());
    }
#endif
    screen_ = std::move(screen);
}

} // namespace pb
