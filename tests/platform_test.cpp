// The desktop controls turned into the handheld's button numbers, the input hook, and the present.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

struct Seen {
    int type, button;
};

// Everything poll_event hands out until the queue is empty.
std::vector<Seen> drain()
{
    std::vector<Seen> out;
    SDL_Event ev;
    while (poll_event(&ev))
        out.push_back({ev.type, ev.type == SDL_JOYBUTTONDOWN || ev.type == SDL_JOYBUTTONUP ? ev.jbutton.button : -1});
    return out;
}

void push_key(SDLKey key, bool down, SDLMod mod = KMOD_NONE)
{
    SDL_Event ev = harness::key_event(key, down, mod);
    SDL_PushEvent(&ev);
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        drain();
    }
};

// Every key of the key table gives its button, pressed and released, and holds it in between.
TEST_F(Controls, KeysGiveTheHandheldButtons)
{
    int count;
    const KeyButton *keys = key_table(&count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; i++) {
        const KeyButton &k = keys[i];
        SCOPED_TRACE(k.name);
        push_key(k.key, true);
        auto down = drain();
        ASSERT_EQ(down.size(), 1u) << "key " << k.key;
        EXPECT_EQ(down[0].type, SDL_JOYBUTTONDOWN);
        EXPECT_EQ(down[0].button, k.button);
        EXPECT_EQ(button_held(k.button), 1);
        push_key(k.key, false);
        auto up = drain();
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].type, SDL_JOYBUTTONUP);
        EXPECT_EQ(up[0].button, k.button);
        EXPECT_EQ(button_held(k.button), 0);
    }
}

TEST_F(Controls, AHeldKeyDoesNotPressAgain)
{
    int count;
    const SDLKey key = key_table(&count)[0].key;
    push_key(key, true);
    push_key(key, true);
    auto seen = drain();
    ASSERT_EQ(seen.size(), 1u);
    push_key(key, false);
    drain();
}

// A key the table does not hold, asked of the table itself: the first letter it leaves free.
SDLKey unused_key(void)
{
    int count;
    const KeyButton *keys = key_table(&count);
    for (int k = SDLK_a; k <= SDLK_z; k++) {
        int used = 0;
        for (int i = 0; i < count; i++)
            used = used || keys[i].key == k;
        if (!used)
            return (SDLKey)k;
    }
    return SDLK_UNKNOWN;
}

TEST_F(Controls, UnmappedKeysAreDropped)
{
    const SDLKey free_key = unused_key();
    ASSERT_NE(free_key, SDLK_UNKNOWN) << "the key table holds every letter";
    push_key(free_key, true);
    push_key(free_key, false);
    EXPECT_TRUE(drain().empty());
}

// The window's focus, its size and the mouse reach the game on no runtime: newer ones send focus events
// when the window switches to fullscreen, older ones do not, and the game must see the same on each.
TEST_F(Controls, WindowAndMouseEventsDoNotReachTheGame)
{
    const Uint8 types[] = {SDL_ACTIVEEVENT, SDL_VIDEORESIZE, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
    for (Uint8 type : types) {
        SDL_Event ev;
        memset(&ev, 0, sizeof ev);
        ev.type = type;
        if (type == SDL_ACTIVEEVENT) {
            ev.active.gain = 1;
            ev.active.state = SDL_APPINPUTFOCUS;
        }
        SDL_PushEvent(&ev);
        EXPECT_TRUE(drain().empty()) << "event type " << (int)type;
    }
}

// Left Alt is the run button and the Alt of Alt+Enter: switching to fullscreen lets go of the run it
// started (unless Shift runs too) and its release is not a second release; F11 presses nothing at all.
TEST_F(Controls, FullscreenKeysPressNoButtonAndEndAltsRun)
{
    const struct {
        const char *what;
        std::vector<std::pair<SDLKey, bool>> keys;
        SDLMod mod;   // held with Enter and F11
        std::vector<int> seen;   // button events, + down / - up
        int running_after;
    } cases[] = {
        {"Alt+Enter", {{SDLK_LALT, true}, {SDLK_RETURN, true}, {SDLK_RETURN, false}}, KMOD_LALT, {+BTN_B, -BTN_B}, 0},
        {"Alt+keypad Enter", {{SDLK_LALT, true}, {SDLK_KP_ENTER, true}, {SDLK_KP_ENTER, false}}, KMOD_LALT,
         {+BTN_B, -BTN_B}, 0},
        {"Shift+Alt+Enter", {{SDLK_LSHIFT, true}, {SDLK_LALT, true}, {SDLK_RETURN, true}, {SDLK_RETURN, false}},
         (SDLMod)(KMOD_LALT | KMOD_LSHIFT), {+BTN_B}, 1},
        {"Right Alt+Enter", {{SDLK_RALT, true}, {SDLK_RETURN, true}, {SDLK_RETURN, false}}, KMOD_RALT, {}, 0},
        {"F11", {{SDLK_F11, true}, {SDLK_F11, false}}, KMOD_NONE, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = SDL_GetVideoSurface()->flags & SDL_FULLSCREEN;
        for (const auto &k : c.keys)
            push_key(k.first, k.second, k.first == SDLK_RETURN || k.first == SDLK_KP_ENTER || k.first == SDLK_F11 ? c.mod
                                                                                                             : KMOD_NONE);
        std::vector<int> seen;
        for (const Seen &e : drain())
            seen.push_back(e.type == SDL_JOYBUTTONDOWN ? e.button : -e.button);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(button_held(BTN_B), c.running_after);
        EXPECT_NE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN, (Uint32)before) << "fullscreen did not switch";
        EXPECT_EQ(screen->w, 320);
        // Letting go of the modifiers: Alt's release is no second release of the run button.
        push_key(SDLK_LALT, false);
        push_key(SDLK_RALT, false);
        push_key(SDLK_LSHIFT, false);
        auto rest = drain();
        EXPECT_EQ(rest.size(), (size_t)c.running_after);
        EXPECT_EQ(button_held(BTN_B), 0);
        // The next press of Alt runs again.
        push_key(SDLK_LALT, true);
        push_key(SDLK_LALT, false);
        EXPECT_EQ(drain().size(), 2u);
    }
    if (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) {
        push_key(SDLK_F11, true);
        drain();
    }
}

TEST_F(Controls, GamepadHatStickAndButtons)
{
    SDL_Event ev = {};
    ev.type = SDL_JOYHATMOTION;
    ev.jhat.value = SDL_HAT_UP;
    SDL_PushEvent(&ev);
    ev.jhat.value = SDL_HAT_RIGHTUP;
    SDL_PushEvent(&ev);
    ev.jhat.value = SDL_HAT_CENTERED;
    SDL_PushEvent(&ev);
    auto hat = drain();
    ASSERT_EQ(hat.size(), 4u);
    EXPECT_EQ(hat[0].button, BTN_UP);
    EXPECT_EQ(hat[1].button, BTN_RIGHT);
    EXPECT_EQ(hat[1].type, SDL_JOYBUTTONDOWN);
    EXPECT_EQ(hat[2].type, SDL_JOYBUTTONUP);
    EXPECT_EQ(hat[3].type, SDL_JOYBUTTONUP);

    SDL_Event ax = {};
    ax.type = SDL_JOYAXISMOTION;
    ax.jaxis.axis = 0;
    ax.jaxis.value = 5000;      // inside the dead zone
    SDL_PushEvent(&ax);
    EXPECT_TRUE(drain().empty());
    ax.jaxis.value = -30000;
    SDL_PushEvent(&ax);
    ax.jaxis.value = -31000;    // still left: no second press
    SDL_PushEvent(&ax);
    auto left = drain();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].button, BTN_LEFT);
    ax.jaxis.axis = 1;
    ax.jaxis.value = 32000;
    SDL_PushEvent(&ax);
    ax.jaxis.axis = 0;
    ax.jaxis.value = 0;
    SDL_PushEvent(&ax);
    auto moved = drain();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].button, BTN_DOWN);
    EXPECT_EQ(moved[1].button, BTN_LEFT);
    EXPECT_EQ(moved[1].type, SDL_JOYBUTTONUP);

    // SDL's numbers for the pad's buttons: the kernel's order on the classic library (an X-Box pad's), SDL2's
    // game-controller layout on sdl12-compat, which the game asks for.
    const int classic_pad[][2] = {{0, BTN_Y}, {1, BTN_B}, {7, BTN_START}, {6, BTN_SELECT}, {5, BTN_VOL_UP},
                                  {4, BTN_VOL_DOWN}};
    const int controller_pad[][2] = {{0, BTN_Y}, {1, BTN_B}, {6, BTN_START}, {4, BTN_SELECT}, {10, BTN_VOL_UP},
                                     {9, BTN_VOL_DOWN}};
    const bool sdl12_compat = SDL_Linked_Version()->patch >= 50;
    for (const auto &p : sdl12_compat ? controller_pad : classic_pad) {
        SDL_Event b = {};
        b.type = SDL_JOYBUTTONDOWN;
        b.jbutton.button = (Uint8)p[0];
        SDL_PushEvent(&b);
        auto seen = drain();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].button, p[1]);
        b.type = SDL_JOYBUTTONUP;
        SDL_PushEvent(&b);
        drain();
    }
}

TEST_F(Controls, InputSourceFeedsEventsOnlyOnceTheQueueIsEmpty)
{
    harness::press(BTN_Y);
    push_key(SDLK_RETURN, true);
    auto seen = drain();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].button, BTN_START);
    EXPECT_EQ(seen[1].button, BTN_Y);
    EXPECT_EQ(button_held(BTN_Y), 1);
    push_key(SDLK_RETURN, false);
    drain();
}

TEST_F(Controls, PassesSeeTheirScriptedHolds)
{
    harness::at_pass(2, [] { harness::hold(BTN_RIGHT, 1); });
    update_buttons();
    EXPECT_EQ(button_held(BTN_RIGHT), 0);
    update_buttons();
    EXPECT_EQ(button_held(BTN_RIGHT), 1);
    EXPECT_EQ(harness::passes_seen(), 2);
}

// SDL_JoystickUpdate walks a table that exists only while the joystick subsystem is up; a start-up whose
// first video attempt failed used to leave it down and crash at the first pass.
TEST_F(Controls, APassWithTheJoystickSubsystemDownIsSafe)
{
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    harness::at_pass(1, [] { harness::hold(BTN_LEFT, 1); });
    update_buttons();
    EXPECT_EQ(button_held(BTN_LEFT), 1);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    joystick = SDL_JoystickOpen(0);
}

// The picture on a window of any size (a fullscreen mode can be smaller than the game): centred, at a
// whole factor where it fits, shrunk in its own shape where it does not, never written outside the window.
TEST_F(Controls, ThePictureFitsAnyWindowAndStaysInside)
{
    struct Size {
        int w, h, factor;   // factor 0: shrunk
    } sizes[] = {{320, 240, 1}, {321, 241, 1}, {640, 480, 2}, {1280, 1024, 4}, {1366, 768, 3},
                 {320, 200, 0}, {256, 192, 0}, {100, 240, 0}, {3, 2, 0}};
    const int G = 8;                 // guard pixels around the window's own
    const Uint16 UNTOUCHED = 0xBEEF;
    SDL_Surface *saved = SDL_ConvertSurface(screen, screen->format, 0);
    SDL_LockSurface(screen);
    for (int y = 0; y < 240; y++)    // every pixel holds its own column and row
        for (int x = 0; x < 320; x++)
            ((Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch))[x] = (Uint16)(x | (y & 0x3f) << 9);
    SDL_UnlockSurface(screen);
    for (const Size &z : sizes) {
        int stride = z.w + 2 * G;
        std::vector<Uint16> buf(stride * (z.h + 2 * G), UNTOUCHED);
        SDL_PixelFormat *f = screen->format;
        SDL_Surface *win = SDL_CreateRGBSurfaceFrom(&buf[G * stride + G], z.w, z.h, 16, stride * 2, f->Rmask,
                                                    f->Gmask, f->Bmask, 0);
        present_into(win, 0);
        SDL_FreeSurface(win);
        int left = z.w, right = -1, top = z.h, bottom = -1;
        for (int y = -G; y < z.h + G; y++)
            for (int x = -G; x < z.w + G; x++) {
                if (buf[(y + G) * stride + x + G] == UNTOUCHED)
                    continue;
                ASSERT_TRUE(x >= 0 && x < z.w && y >= 0 && y < z.h) << z.w << "x" << z.h << ": wrote at " << x << "," << y;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        int w = right - left + 1, h = bottom - top + 1;
        EXPECT_LE(std::abs(left - (z.w - 1 - right)), 1) << z.w << "x" << z.h << ": centred across";
        EXPECT_LE(std::abs(top - (z.h - 1 - bottom)), 1) << z.w << "x" << z.h << ": centred down";
        if (z.factor) {
            EXPECT_EQ(w, 320 * z.factor) << z.w << "x" << z.h;
            EXPECT_EQ(h, 240 * z.factor) << z.w << "x" << z.h;
            for (int x = 0; x < w; x++)
                ASSERT_EQ(buf[(top + G + h - 1) * stride + left + G + x], (x / z.factor) | ((239 & 0x3f) << 9));
        } else {
            EXPECT_TRUE(w == z.w || h == z.h) << z.w << "x" << z.h << ": as large as fits";
            EXPECT_LE(std::abs(w * 3 - h * 4), 4) << z.w << "x" << z.h << ": " << w << "x" << h << " keeps 4:3";
            int last = -1;   // the columns shown go left to right over the whole picture
            for (int x = 0; x < w; x++) {
                int col = buf[(top + G) * stride + left + G + x] & 0x1ff;
                EXPECT_GE(col, last);
                last = col;
            }
            EXPECT_GE(last, 320 - 320 / w - 1) << z.w << "x" << z.h;
        }
    }
    SDL_BlitSurface(saved, nullptr, screen, nullptr);
    SDL_FreeSurface(saved);
}

// The screen in a surface's format as a window shows it on every runtime: each channel's bits moved to the
// top of its byte, as the classic library converts (sdl12-compat's conversion repeats them in the low bits,
// and would show other colours). On the classic library it is SDL's own conversion.
SDL_Surface *screen_as_shown(const SDL_PixelFormat *f)
{
    SDL_Surface *s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) {
            Uint16 v = ((const Uint16 *)((const Uint8 *)screen->pixels + y * screen->pitch))[x];
            Uint32 c = SDL_MapRGB(s->format, (Uint8)((v >> 11) << 3), (Uint8)((v >> 5 & 63) << 2), (Uint8)((v & 31) << 3));
            memcpy((Uint8 *)s->pixels + y * s->pitch + x * s->format->BytesPerPixel, &c, s->format->BytesPerPixel);
        }
    if (!dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow")) {
        SDL_Surface *sdl = SDL_ConvertSurface(screen, s->format, SDL_SWSURFACE);
        int differ = 0;
        for (int y = 0; y < 240; y++)
            differ += memcmp((Uint8 *)s->pixels + y * s->pitch, (Uint8 *)sdl->pixels + y * sdl->pitch,
                             320 * s->format->BytesPerPixel) != 0;
        EXPECT_EQ(differ, 0) << "rows where the classic library converts otherwise";
        SDL_FreeSurface(sdl);
    }
    return s;
}

// Each pixel of a surface presented onto: where the picture lies, the screen pixel it shows (whole factor
// or shrunk) in the surface's format, the same on every runtime; elsewhere what the surface held before.
void expect_presented(SDL_Surface *dst, int factor, Uint32 before)
{
    SDL_Surface *want = screen_as_shown(dst->format);
    int out_w = 320 * factor, out_h = 240 * factor;
    if (!factor) {
        out_h = std::min(dst->w * 3 / 4, dst->h);
        out_w = std::min(out_h * 4 / 3, dst->w);
    }
    int off_x = (dst->w - out_w) / 2, off_y = (dst->h - out_h) / 2, bpp = dst->format->BytesPerPixel, wrong = 0;
    for (int y = 0; y < dst->h; y++)
        for (int x = 0; x < dst->w; x++) {
            const Uint8 *got = (const Uint8 *)dst->pixels + y * dst->pitch + x * bpp;
            int ox = x - off_x, oy = y - off_y;
            if (ox < 0 || oy < 0 || ox >= out_w || oy >= out_h) {
                wrong += memcmp(got, &before, bpp) != 0;
                continue;
            }
            int sx = factor ? ox / factor : ox * 320 / out_w, sy = factor ? oy / factor : oy * 240 / out_h;
            wrong += memcmp(got, (const Uint8 *)want->pixels + sy * want->pitch + sx * bpp, bpp) != 0;
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
    SDL_FreeSurface(want);
}

// The present converts while it widens: onto a window of the display's depth, and onto surfaces of any
// depth and size, every pixel is the screen's as SDL converts it (all 65,536 values are on the screen).
TEST_F(Controls, PresentConvertsEveryPixelToTheSurfacesDepth)
{
    SDL_Surface *saved = SDL_ConvertSurface(screen, screen->format, 0);
    for (int i = 0; i < 320 * 240; i++)
        ((Uint16 *)((Uint8 *)screen->pixels + i / 320 * screen->pitch))[i % 320] = (Uint16)(i * 7);
    const struct {
        int factor, bpp;
    } windows[] = {{1, 16}, {2, 16}, {3, 32}, {1, 32}, {2, 24}, {7, 32}};   // SDL's dummy driver has no 15 bits
    for (const auto &c : windows) {
        SCOPED_TRACE(testing::Message() << "window at factor " << c.factor << ", " << c.bpp << " bits");
        ASSERT_EQ(open_window(c.factor, c.bpp), 1);
        SDL_Surface *win = SDL_GetVideoSurface();
        ASSERT_EQ(win->format->BitsPerPixel, c.bpp);
        EXPECT_EQ(screen_scale(), c.factor);
        present_screen();
        expect_presented(win, c.factor, 0);
    }
    ASSERT_EQ(open_window(1, 16), 1);
    const struct {
        int w, h, bpp, factor;
    } surfaces[] = {{700, 500, 32, 2}, {200, 150, 32, 0}, {300, 200, 24, 0}, {1000, 800, 24, 3}, {200, 100, 15, 0}};
    for (const auto &c : surfaces) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", " << c.bpp << " bits");
        SDL_Surface *dst = SDL_CreateRGBSurface(SDL_SWSURFACE, c.w, c.h, c.bpp, 0, 0, 0, 0);
        SDL_FillRect(dst, nullptr, 0x5a5a5a);
        Uint32 before = 0;
        memcpy(&before, dst->pixels, dst->format->BytesPerPixel);
        present_into(dst, 0);
        expect_presented(dst, c.factor, before);
        SDL_FreeSurface(dst);
    }
    SDL_BlitSurface(saved, nullptr, screen, nullptr);
    SDL_FreeSurface(saved);
}

// A present after the first draws only what changed, yet after every one the window shows the whole
// picture: for changes at the corners, in rows apart, in more rows apart than there are bands, everywhere
// and nowhere; a new window and an exposed one are drawn whole though the screen did not change.
TEST_F(Controls, PresentOfChangesLeavesTheWholePictureOnTheWindow)
{
    SDL_Surface *saved = SDL_ConvertSurface(screen, screen->format, 0);
    auto pixel = [](int x, int y) -> Uint16 & { return ((Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch))[x]; };
    const struct {
        const char *what;
        void (*change)(Uint16 &(*)(int, int));
    } changes[] = {
        {"a first corner", [](Uint16 &(*p)(int, int)) { p(0, 0) ^= 0x1234; }},
        {"the last corner", [](Uint16 &(*p)(int, int)) { p(319, 239) ^= 0x0001; }},
        {"two rows apart", [](Uint16 &(*p)(int, int)) { p(5, 100) ^= 0xffff, p(318, 102) ^= 0x8000; }},
        {"every third row", [](Uint16 &(*p)(int, int)) { for (int y = 0; y < 240; y += 3) p(y % 320, y) += 77; }},
        {"every pixel", [](Uint16 &(*p)(int, int)) { for (int i = 0; i < 320 * 240; i++) p(i % 320, i / 320) ^= 0x5a5a; }},
        {"no pixel", [](Uint16 &(*)(int, int)) {}},
    };
    const struct {
        int factor, bpp;
    } windows[] = {{2, 16}, {4, 32}, {3, 24}};
    for (const auto &w : windows) {
        SCOPED_TRACE(testing::Message() << "window at factor " << w.factor << ", " << w.bpp << " bits");
        for (int i = 0; i < 320 * 240; i++)
            pixel(i % 320, i / 320) = (Uint16)(i * 7);
        ASSERT_EQ(open_window(w.factor, w.bpp), 1);
        SDL_Surface *win = SDL_GetVideoSurface();
        present_screen();
        expect_presented(win, w.factor, 0);
        for (const auto &c : changes) {
            SCOPED_TRACE(c.what);
            c.change(+pixel);
            present_screen();
            expect_presented(win, w.factor, 0);
        }
        ASSERT_EQ(open_window(w.factor, w.bpp), 1);   // cleared by SDL; the screen is as it was
        present_screen();
        expect_presented(win, w.factor, 0);
        SDL_FillRect(win, nullptr, 0);
        SDL_Event expose = {}, out;
        expose.type = SDL_VIDEOEXPOSE;
        translate_event(&expose, &out);
        expect_presented(win, w.factor, 0);
    }
    ASSERT_EQ(open_window(1, 16), 1);
    SDL_BlitSurface(saved, nullptr, screen, nullptr);
    SDL_FreeSurface(saved);
}

TEST_F(Controls, DummyDriverShowsTheScreenUnscaled)
{
    EXPECT_EQ(screen_scale(), 1);
    EXPECT_EQ(screen->w, 320);
    EXPECT_EQ(screen->h, 240);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
}

}  // namespace
