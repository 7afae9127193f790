#include "platform/device/ttf_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pf {

namespace {

const std::filesystem::path kFontDir = "/usr/share/fonts/truetype";
// Opened faces are kept until this many, then all are closed and reopened on demand: sizes
// that are animated would otherwise grow the cache without end.
constexpr size_t kMaxOpenFonts = 64;

bool isBold(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
        case FontStyle::Black:
        case FontStyle::Condensed:
        case FontStyle::SerifBold:
            return true;
        default:
            return false;
    }
}

std::filesystem::path preferredFile(FontStyle style) {
    switch (style) {
        case FontStyle::Regular:
            return kFontDir / "lato/Lato-Regular.ttf";
        case FontStyle::Bold:
            return kFontDir / "lato/Lato-Bold.ttf";
        case FontStyle::Black:
            return kFontDir / "lato/Lato-Black.ttf";
        case FontStyle::Condensed:
            return kFontDir / "dejavu/DejaVuSansCondensed-Bold.ttf";
        case FontStyle::Serif:
            return kFontDir / "dejavu/DejaVuSerif.ttf";
        case FontStyle::SerifBold:
            return kFontDir / "dejavu/DejaVuSerif-Bold.ttf";
        case FontStyle::Mono:
            return kFontDir / "dejavu/DejaVuSansMono.ttf";
    }
    return {};
}

std::filesystem::path fallbackFile(FontStyle style) {
    return kFontDir / (isBold(style) ? "dejavu/DejaVuSans-Bold.ttf" : "dejavu/DejaVuSans.ttf");
}

int wholePixels(float pixelSize) {
    if (!(pixelSize >= 1.f)) return 1;  // also catches NaN
    return int(std::lround(std::min(pixelSize, 4096.f)));
}

// Decodes one code point at `i` and advances past it; malformed bytes read as U+FFFD, one
// byte at a time, so that every byte lands in some run.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t b0 = byte(i);
    int len = b0 < 0x80           ? 1
              : (b0 >> 5) == 0x6  ? 2
              : (b0 >> 4) == 0xe  ? 3
              : (b0 >> 3) == 0x1e ? 4
                                  : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xfffd;
    }
    uint32_t cp = len == 1 ? b0 : uint32_t(b0 & (0x7f >> len));
    for (int k = 1; k < len; ++k) {
        const uint8_t b = byte(i + size_t(k));
        if ((b & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (b & 0x3f);
    }
    i += size_t(len);
    return cp;
}

// Copies an SDL surface of any format into `out` at (x, y), keeping the stronger coverage
// where runs touch (all text pixels are white).
void blitCoverage(SDL_Surface* src, Image& out, int x, int y) {
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!s) return;
    }
    SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
        const int oy = y + row;
        if (oy < 0 || oy >= out.height()) continue;
        const auto* line = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(row) * s->pitch);
        for (int col = 0; col < s->w; ++col) {
            const int ox = x + col;
            if (ox < 0 || ox >= out.width()) continue;
            const uint32_t p = line[col];
            uint32_t& d = out.at(ox, oy);
            if (Image::alpha(p) > Image::alpha(d)) d = p;
        }
    }
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}

int glyphTop(TTF_Font* font, uint32_t cp) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    return TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0 ? maxy : 0;
}

int glyphBottom(TTF_Font* font, uint32_t cp) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    return TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0 ? miny : 0;
}

}  // namespace

TtfTextRasterizer::TtfTextRasterizer() {
    // TTF_Init counts its callers, so each rasterizer holds one reference.
    initialised_ = TTF_Init() == 0;
    if (!initialised_) SDL_Log("text: TTF_Init failed: %s", TTF_GetError());
}

TtfTextRasterizer::~TtfTextRasterizer() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (initialised_) TTF_Quit();
}

std::filesystem::path TtfTextRasterizer::fontFile(FontStyle style) {
    // Looked up once: fonts do not come and go while the game runs.
    static const auto files = [] {
        std::array<std::filesystem::path, 7> all;
        for (int i = 0; i < 7; ++i) {
            std::error_code ec;
            const std::filesystem::path p = preferredFile(FontStyle(i));
            all[size_t(i)] = std::filesystem::exists(p, ec) ? p : fallbackFile(FontStyle(i));
        }
        return all;
    }();
    const auto i = size_t(style);
    return i < files.size() ? files[i] : fallbackFile(style);
}

TTF_Font* TtfTextRasterizer::open(const std::filesystem::path& file, int px) {
    auto key = std::make_pair(file, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = initialised_ ? TTF_OpenFont(file.c_str(), px) : nullptr;
    // A face that fails to open is remembered too, so it is not retried every frame.
    fonts_.emplace(std::move(key), font);
    return font;
}

TtfTextRasterizer::Faces TtfTextRasterizer::faces(FontStyle style, float pixelSize) {
    const int px = wholePixels(pixelSize);
    for (const KnownFaces& k : known_) {
        if (k.style == style && k.px == px) return k.faces;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        fonts_.clear();
        known_.clear();
    }
    known_.push_back({style, px, makeFaces(style, px)});
    return known_.back().faces;
}

TtfTextRasterizer::Faces TtfTextRasterizer::makeFaces(FontStyle style, int px) {
    Faces f;
    f.fallback = open(fallbackFile(style), px);
    f.primary = open(fontFile(style), px);
    if (!f.primary) f.primary = f.fallback;
    if (f.primary) {
        // Room for accented capitals above and for the deepest descenders below, so that
        // every line of a style and size has the same box and the same baseline.
        const int asc = TTF_FontAscent(f.primary);
        f.ascent = std::max({asc, glyphTop(f.primary, 0xc5), glyphTop(f.primary, 0xc9)});
        const int descent = std::max({TTF_FontHeight(f.primary) - asc, -glyphBottom(f.primary, 'g'),
                                      -glyphBottom(f.primary, 0xc7)});
        f.height = f.ascent + descent;
    }
    return f;
}

bool TtfTextRasterizer::available(FontStyle style) {
    return faces(style, 16.f).primary != nullptr;
}

void TtfTextRasterizer::split(std::string_view utf8, const Faces& f) {
    runs_.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t begin = i;
        const uint32_t cp = nextCodePoint(utf8, i);
        TTF_Font* font = f.primary;
        if (f.fallback && f.fallback != f.primary && !TTF_GlyphIsProvided32(f.primary, cp) &&
            TTF_GlyphIsProvided32(f.fallback, cp)) {
            font = f.fallback;
        }
        if (runs_.empty() || runs_.back().font != font) runs_.push_back({font, begin, i, 0});
        runs_.back().end = i;
        runs_.back().top = std::max(runs_.back().top, glyphTop(font, cp));
    }
}

Vec2 TtfTextRasterizer::measure(std::string_view utf8, FontStyle style, float pixelSize) {
    const Faces f = faces(style, pixelSize);
    return f.primary ? layout(utf8, f) : Vec2{};
}

Vec2 TtfTextRasterizer::layout(std::string_view utf8, const Faces& f) {
    split(utf8, f);
    int width = 0;
    for (const Run& r : runs_) {
        piece_.assign(utf8.substr(r.begin, r.end - r.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, piece_.c_str(), &w, &h) == 0) width += w;
    }
    return {float(width), float(f.height)};
}

float TtfTextRasterizer::ascent(FontStyle style, float pixelSize) {
    return float(faces(style, pixelSize).ascent);
}

Image TtfTextRasterizer::render(std::string_view utf8, FontStyle style, float pixelSize) {
    Image out;
    renderInto(out, utf8, style, pixelSize);
    return out;
}

void TtfTextRasterizer::renderInto(Image& out, std::string_view utf8, FontStyle style,
                                   float pixelSize) {
    const Faces f = faces(style, pixelSize);
    if (!f.primary) {
        out.reset(0, 0);
        return;
    }
    const Vec2 size = layout(utf8, f);
    // Transparent white, so that filtering at the glyphs' edges never darkens them.
    out.reset(int(size.x), int(size.y), 0x00ffffffu);
    if (out.empty()) return;
    const int baseline = f.ascent;
    const SDL_Color white{255, 255, 255, 255};
    int x = 0;
    for (const Run& r : runs_) {
        piece_.assign(utf8.substr(r.begin, r.end - r.begin));
        SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, piece_.c_str(), white);
        if (!s) continue;
        // SDL_ttf makes the surface taller, above the face's ascent, for glyphs that reach
        // higher; its baseline moves down by as much.
        const int asc = TTF_FontAscent(r.font);
        const int surfaceBaseline =
            asc + std::clamp(r.top - asc, 0, std::max(0, s->h - TTF_FontHeight(r.font)));
        blitCoverage(s, out, x, baseline - surfaceBaseline);
        int w = 0, h = 0;
        x += TTF_SizeUTF8(r.font, piece_.c_str(), &w, &h) == 0 ? w : s->w;
        SDL_FreeSurface(s);
    }
}

}  // namespace pf
