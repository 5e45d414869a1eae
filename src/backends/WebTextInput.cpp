/*
 * Carries typing between the page and SDL in both directions. Going out, setActive runs a hook on
 * the page's Module object; coming in, the two C functions turn text and keys into events on SDL's
 * queue, where the game meets them like events from a real keyboard.
 */
#include "backends/WebTextInput.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pb {

void WebTextInput::setActive(bool on) {
#ifdef __EMSCRIPTEN__
    // The hook is looked up at each call, so a page that has not set it is simply not told.
    EM_ASM(
        {
            if (Module.parkbayTextInput)
                Module.parkbayTextInput($0);
        },
        on ? 1 : 0);
#else
    (void)on;
#endif
}

} // namespace pb

extern "C" {

void parkbay_type_text(const char* text) {
    if (!text)
        return;
    // SDL's text events hold a few bytes each: split the text there, never inside a character.
    const std::size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    const std::size_t length = std::strlen(text);
    for (std::size_t at = 0; at < length;) {
        // With a 32-byte event field, room is 31: a two-byte character starting at byte 30 of a
        // longer text would be cut, so n drops to 30 and the character opens the next event.
        std::size_t n = std::min(room, length - at);
        while (n > 0 && at + n < length &&
               (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
            --n; // back off to the start of a UTF-8 character
        // Only malformed text backs off to nothing; stopping drops the rest instead of looping
        // forever.
        if (n == 0)
            break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    }
}

void parkbay_press_key(int which) {
    const SDL_Keycode key = which == 0 ? SDLK_BACKSPACE : SDLK_RETURN;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
}

} // extern "C"
