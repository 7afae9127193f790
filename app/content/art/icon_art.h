#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace tf::art {

enum class Icon {
    NewGame,
    Hint,
    Settings,
    Statistics,
    Undo,
    Close,
    Play,
    Pause,
    Replay,
    Resume,
    Trophy,
    Star,
    Music,
    MusicOff,
    Sound,
    SoundOff,
    Info,
    Tutorial,
    Palette,
    Check,
    Home,
    Back,
    ChevronLeft,
    ChevronRight,
    Plus,
    Minus,
    Clock,
    Crown,
    Heart,
    Cards,
    Deal,
    Menu,
    Lock,
    Share,
    Power,
    Redo,
    Keyboard,
    Compass,
    Erase,
    Count
};

// Flat white glyphs on transparent, square, tinted when drawn. Painted when first used.
class IconArt {
  public:
    explicit IconArt(int sizePx);
    // Paints every icon again at this size, in the same sprites.
    void setSize(int sizePx);
    ~IconArt();
    IconArt(const IconArt&) = delete;
    IconArt& operator=(const IconArt&) = delete;

    int size() const { return size_; }
    const pf::Sprite& icon(Icon which) const;
    static std::string name(Icon which);
    static pf::Image paint(Icon which, int sizePx);

  private:
    int size_ = 0;
    std::vector<std::unique_ptr<pf::Sprite>> icons_;
};

}  // namespace tf::art
