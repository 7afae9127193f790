#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/content/art/card_art.h"
#include "app/content/art/icon_art.h"
#include "app/content/art/table_art.h"
#include "app/content/sound/sound_library.h"

namespace pf {
class Sprite;
class TextRasterizer;
}  // namespace pf

namespace tf {

// Everything the game shows and plays, made by code at the size it is drawn: cards at the
// width ten columns get on this screen, backgrounds at the screen's size.
class ContentLibrary {
  public:
    ContentLibrary(pf::TextRasterizer& text, int screenWidth, int screenHeight);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // On-screen card width in pixels for a screen (what the table's layout gives it).
    static int cardWidthFor(int screenWidth, int screenHeight);
    // The screen took a new size: the pictures are painted again for it, in the same sprites
    // (those shown are painted when next drawn).
    void resize(int screenWidth, int screenHeight);

    art::CardArt& cards() { return *cards_; }
    // Cards at the size windows show them (the tutorial's pictures).
    art::CardArt& showcaseCards() { return *showcase_; }
    // A soft round spark for the win's fireworks, painted at the sizes sparks take on this
    // screen (smallest first, a pixel or two apart), so that each is copied at its own size.
    const std::vector<const pf::Sprite*>& sparks() const { return sparkSizes_; }
    art::TableArt& tables() { return *tables_; }
    art::IconArt& icons() { return *icons_; }
    sound::SoundLibrary& sounds() { return *sounds_; }
    // From now on music(k) makes a track on a thread of its own when it is first asked for,
    // so that the frame loop never waits for one. Without it, music(k) makes it there and then.
    // Tracks are long: only those asked for are made.
    void prepareMusicInBackground();
    // Track k, or nullptr while the background is still making it.
    const pf::AudioClip* music(int k);
    pf::TextRasterizer& text() { return *text_; }

  private:
    pf::TextRasterizer* text_;
    std::unique_ptr<art::CardArt> cards_;
    std::unique_ptr<art::CardArt> showcase_;
    void paintSparks(int screenHeight);
    std::vector<std::unique_ptr<pf::Sprite>> sparks_;
    std::vector<const pf::Sprite*> sparkSizes_;
    std::unique_ptr<art::TableArt> tables_;
    std::unique_ptr<art::IconArt> icons_;
    std::unique_ptr<sound::SoundLibrary> sounds_;
    std::vector<std::atomic<bool>> musicReady_;
    std::thread musicThread_;
    bool musicInBackground_ = false;
    int musicMaking_ = -1;  // the track the thread makes (or made last)
};

}  // namespace tf
