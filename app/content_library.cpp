/*
 * Owns the game's pictures and sounds and sizes the pictures for the current screen. Construction
 * and resize() use the same size helpers, which turn world units (7.5 to the screen's height) or
 * canvas units into pixels. Music can be made on one worker thread, which reports through a flag
 * per track; the calling thread polls music() until the track is there.
 */
#include "app/content_library.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"
#include "platform/render/sprite.h"
#include "table/game_controller.h"
#include "table/table_layout.h"

namespace tf {

// The thread works through pointers into sounds_ and musicReady_, so it has to end before the
// members are destroyed. Destroying a joinable std::thread would also end the program. The wait
// can last as long as the track takes to make.
ContentLibrary::~ContentLibrary() {
    if (musicThread_.joinable()) musicThread_.join();
}

void ContentLibrary::prepareMusicInBackground() {
    // A second call must not replace the flags, since a running thread may hold a pointer to one
    // of them.
    if (musicInBackground_) return;
    musicInBackground_ = true;
    musicReady_ = std::vector<std::atomic<bool>>(size_t(sounds_->musicCount()));
}

const pf::AudioClip* ContentLibrary::music(int k) {
    if (k < 0 || k >= sounds_->musicCount()) return nullptr;
    if (!musicInBackground_) return &sounds_->music(k);
    // Acquire pairs with the release store in the thread: once the flag reads true, the finished
    // clip is visible here too.
    if (musicReady_[size_t(k)].load(std::memory_order_acquire)) return &sounds_->music(k);
    // One track at a time: another is started once the last is made.
    const bool busy =
        musicMaking_ >= 0 && !musicReady_[size_t(musicMaking_)].load(std::memory_order_acquire);
    // A request made while another track is in the works is not queued: the caller gets nullptr
    // and has to ask again. When not busy, the old thread has already set its flag, so the join is
    // brief.
    if (!busy) {
        if (musicThread_.joinable()) musicThread_.join();
        musicMaking_ = k;
        sound::SoundLibrary* lib = sounds_.get();
        std::atomic<bool>* ready = &musicReady_[size_t(k)];
        // Each track has its own slot in the library, and the frame loop reads a slot only
        // once its flag says it is made.
        musicThread_ = std::thread([lib, ready, k] {
            lib->music(k);
            ready->store(true, std::memory_order_release);
        });
    }
    return nullptr;
}

int ContentLibrary::cardWidthFor(int screenWidth, int screenHeight) {
    const TableLayout::Fit fit =
        TableLayout::geometry(static_cast<float>(screenWidth), static_cast<float>(screenHeight))
            .fit;
    // On a screen 1920 pixels high a unit is 256 pixels, so a fit.size of 60 gives 0.6 · 256 =
    // 153.6, rounded to 154.
    const float pixelsPerUnit = static_cast<float>(screenHeight) / 7.5f;
    return std::max(
        8, static_cast<int>(std::lround(static_cast<float>(fit.size) / 100.f * pixelsPerUnit)));
}

namespace {
// Dock icons are 0.4 of the dock's height: paint them at that size.
int iconSizeFor(int screenWidth, int screenHeight) {
    const float dock =
        TableLayout::geometry(static_cast<float>(screenWidth), static_cast<float>(screenHeight))
            .dockHei;
    return std::max(
        24, static_cast<int>(std::lround(0.4f * dock * static_cast<float>(screenHeight) / 7.5f)));
}
// The cards windows show are 150 canvas units wide.
int showcaseWidthFor(int screenWidth, int screenHeight) {
    // The tighter side decides: 1080 × 2400 keeps scale 1 and 150 pixels, 720 × 1280 gives 100.
    const float canvasScale = std::min(screenWidth / 1080.f, screenHeight / 1920.f);
    return std::max(24, static_cast<int>(std::lround(150.f * canvasScale)));
}
}  // namespace

void ContentLibrary::resize(int screenWidth, int screenHeight) {
    cards_->setCardWidth(cardWidthFor(screenWidth, screenHeight));
    tables_->resize(screenWidth, screenHeight);
    icons_->setSize(iconSizeFor(screenWidth, screenHeight));
    showcase_->setCardWidth(showcaseWidthFor(screenWidth, screenHeight));
    paintSparks(screenHeight);
}

void ContentLibrary::paintSparks(int screenHeight) {
    // Sparks are 0.045 to 0.145 world units across (the camera shows 7.5 units of height).
    constexpr int kSizes = 13;
    constexpr float kSmallest = 0.045f, kLargest = 0.145f;
    const float unit = static_cast<float>(screenHeight) / 7.5f;
    // The sprites are created once and repainted later, so the pointers handed out by sparks()
    // survive a resize.
    if (sparks_.empty()) {
        for (int i = 0; i < kSizes; ++i)
            sparks_.push_back(std::make_unique<pf::Sprite>(pf::Image(1, 1)));
        for (const auto& s : sparks_) sparkSizes_.push_back(s.get());
    }
    for (int i = 0; i < kSizes; ++i) {
        // At 256 pixels per unit the sizes run from 12 to 37 pixels, in steps of about 2.1 before
        // rounding.
        const float world = kSmallest + (kLargest - kSmallest) * float(i) / float(kSizes - 1);
        const int px = std::max(4, static_cast<int>(std::lround(world * unit)));
        sparks_[size_t(i)]->repaint(
            px, px,
            [px] {
                pf::Image img(px, px);
                pf::Painter p(img);
                const float r = static_cast<float>(px) * 0.5f;
                p.fillCircle(r, r, r,
                             pf::Gradient::radial({r, r}, r,
                                                  {{0.f, pf::Color(1.f, 1.f, 1.f, 1.f)},
                                                   {0.35f, pf::Color(1.f, 1.f, 1.f, 0.85f)},
                                                   {1.f, pf::Color(1.f, 1.f, 1.f, 0.f)}}));
                return img;
            },
            unit, {0.5f, 0.5f});
    }
}

ContentLibrary::ContentLibrary(pf::TextRasterizer& text, int screenWidth, int screenHeight)
    : text_(&text),
      cards_(std::make_unique<art::CardArt>(text, cardWidthFor(screenWidth, screenHeight))),
      tables_(std::make_unique<art::TableArt>(screenWidth, screenHeight)),
      icons_(std::make_unique<art::IconArt>(iconSizeFor(screenWidth, screenHeight))),
      sounds_(std::make_unique<sound::SoundLibrary>()) {
    showcase_ = std::make_unique<art::CardArt>(text, showcaseWidthFor(screenWidth, screenHeight));
    paintSparks(screenHeight);
}

}  // namespace tf
