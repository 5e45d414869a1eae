// What the browser page hands over from its keyboard field: text becomes SDL text events that
// never split a UTF-8 character and add up to what was typed, and the two keys become a press
// and a release.
#include "backends/WebTextInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::test {
namespace {

class WebTextInputTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    static std::vector<SDL_Event> drain() {
        std::vector<SDL_Event> out;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_TEXTINPUT || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
                out.push_back(e);
        return out;
    }
};

TEST_F(WebTextInputTest, TextArrivesWholeInPiecesThatKeepCharactersTogether) {
    const std::vector<std::string> typed = {
        "Ann",
        "Zoë Müller-Łukasiewicz, Åsa & Çağan",      // two-byte characters across piece borders
        "駐車場の王様になりたい人",                 // three-byte characters
        "🚗🚙🚕🚓🚑🚒🚐🛻🚚🚛", // four-byte characters
    };
    for (const std::string& text : typed) {
        parkbay_type_text(text.c_str());
        std::string joined;
        for (const SDL_Event& e : drain()) {
            ASSERT_EQ(e.type, SDL_TEXTINPUT);
            const std::string piece = e.text.text;
            ASSERT_FALSE(piece.empty());
            // A piece starts on a character: its first byte is no continuation byte.
            EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << text;
            joined += piece;
        }
        EXPECT_EQ(joined, text);
    }
    parkbay_type_text(nullptr);
    parkbay_type_text("");
    EXPECT_TRUE(drain().empty());
}

TEST_F(WebTextInputTest, KeysArePressedAndReleased) {
    parkbay_press_key(0);
    parkbay_press_key(1);
    const auto events = drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, SDL_KEYDOWN);
    EXPECT_EQ(events[0].key.keysym.sym, SDLK_BACKSPACE);
    EXPECT_EQ(events[1].type, SDL_KEYUP);
    EXPECT_EQ(events[2].key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(events[3].type, SDL_KEYUP);
}

} // namespace
} // namespace pb::test
