/*
 * Paints a background, 104 cards and 50 icons once, uploads each as a texture of its own, then
 * copies those textures to a window frame after frame. No painting happens inside the loop, so a
 * frame costs SDL's clear, copies and present alone. The sprite list is filled back to front
 * because its order is the draw order.
 */
#include "bench/bare_window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/painter.h"

namespace tf::bench {

namespace {

// SDL copies the pixels, so `img` may go out of scope right after. Without `blend` alpha is
// ignored, which suits the full-window background; cards and icons need blending around their
// round shapes.
SDL_Texture* textureOf(SDL_Renderer* r, const pf::Image& img, bool blend) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       img.width(), img.height());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

}  // namespace

int runBareWindow(int width, int height, double seconds) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // Set before the window exists, so that its surface is not shown through an accelerated
    // texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* win = SDL_CreateWindow("Tenfold yardstick", SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "tenfold_bench: no window: %s\n", SDL_GetError());
        return 1;
    }
    struct Sprite {
        SDL_Texture* tex;
        SDL_Rect dst;
    };
    std::vector<Sprite> sprites;
    {
        pf::Image bg(width, height);
        pf::Painter(bg).fillRect(
            0.f, 0.f, float(width), float(height),
            pf::Gradient::vertical(0.f, float(height), pf::Color::hex(0x1f6b45),
                                   pf::Color::hex(0x0f3522)));
        sprites.push_back({textureOf(r, bg, false), {0, 0, width, height}});
    }
    // Ten columns of cards as a full table lays them, each card a picture of its own.
    const int cw = width / 11, ch = cw * 3 / 2;
    for (int i = 0; i < 104; ++i) {
        const int col = i % 10, row = i / 10;
        pf::Image card(cw, ch);
        pf::Painter p(card);
        p.fillRoundedRect(0.f, 0.f, float(cw), float(ch), float(cw) * 0.1f, pf::Color::white());
        p.fillCircle(float(cw) * 0.5f, float(ch) * 0.55f, float(cw) * 0.25f,
                     pf::Color(float(i % 2), 0.1f, 0.15f));
        // At 1080 x 1920 a card is 98 x 147, columns step by 102 from x = 27 and rows by 49 from y
        // = 192: each card leaves the top third of the one under it showing.
        const int x = width / 40 + col * (width * 95 / 1000);
        const int y = height / 10 + row * ch / 3;
        sprites.push_back({textureOf(r, card, true), {x, y, cw, ch}});
    }
    // The dock's and the header's icons and labels.
    const int icon = width / 10;
    for (int i = 0; i < 50; ++i) {
        pf::Image img(icon, icon);
        pf::Painter(img).fillCircle(float(icon) * 0.5f, float(icon) * 0.5f, float(icon) * 0.45f,
                                    pf::Color(0.9f, 0.8f, 0.3f, 0.9f));
        const int x = (i % 10) * width / 10, y = height - icon * (1 + i / 10);
        sprites.push_back({textureOf(r, img, true), {x, y, icon, icon}});
    }

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    bool quit = false;
    while (!quit && Clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        SDL_RenderClear(r);
        for (const Sprite& s : sprites) SDL_RenderCopy(r, s.tex, nullptr, &s.dst);
        SDL_RenderPresent(r);
        // The deadline advances by a fixed 1/60 s, so drawing time does not lengthen the period.
        // After a late frame the sleep returns at once until the loop has caught up.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    for (const Sprite& s : sprites) SDL_DestroyTexture(s.tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace tf::bench
