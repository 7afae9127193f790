#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/render_device.h"

typedef struct _TTF_Font TTF_Font;

namespace pf {

// Text through SDL_ttf. Sans styles are Lato, the others DejaVu; characters a face lacks (the
// card suits in Lato) are drawn with DejaVu Sans of the same weight, on the same baseline.
// Every line of a style and size has the same box (room for accented capitals and
// descenders) and baseline, whatever it holds. Fonts are opened once per (style, whole pixel size).
// Main thread only.
class TtfTextRasterizer : public TextRasterizer {
  public:
    TtfTextRasterizer();
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    Image render(std::string_view utf8, FontStyle style, float pixelSize) override;
    void renderInto(Image& out, std::string_view utf8, FontStyle style, float pixelSize) override;
    Vec2 measure(std::string_view utf8, FontStyle style, float pixelSize) override;
    float ascent(FontStyle style, float pixelSize) override;

    // False when no face at all could be opened for the style (nothing will render).
    bool available(FontStyle style);
    // The font file used for a style (after falling back when the preferred one is missing).
    static std::filesystem::path fontFile(FontStyle style);

  private:
    struct Run {
        TTF_Font* font;
        size_t begin, end;  // byte range of the text
        int top;            // highest glyph top above the baseline
    };
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
        int ascent = 0;  // of the line box
        int height = 0;
    };

    Faces faces(FontStyle style, float pixelSize);
    Faces makeFaces(FontStyle style, int px);
    TTF_Font* open(const std::filesystem::path& file, int px);
    // Splits the text into runs (left in runs_) and returns the line's size.
    Vec2 layout(std::string_view utf8, const Faces& f);
    // Splits the text into runs drawn with one face each.
    void split(std::string_view utf8, const Faces& f);

    bool initialised_ = false;
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts_;
    std::vector<Run> runs_;
    // The faces of each style and size asked for so far (what a frame asks for is found here
    // without touching a path).
    struct KnownFaces {
        FontStyle style;
        int px;
        Faces faces;
    };
    std::vector<KnownFaces> known_;
    std::string piece_;
};

}  // namespace pf
