// Paints the game's icon at the desktop's usual sizes into an icon theme folder, for
// `cmake --install` (the build runs it):
//   app_icons FOLDER [NAME]
// writes FOLDER/hicolor/NxN/apps/NAME.png for each size and FOLDER/hicolor/scalable/apps/NAME.svg
// (NAME defaults to tenfold).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/content/art/app_icon.h"
#include "platform/device/png.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: app_icons FOLDER [NAME]\n");
        return 2;
    }
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string name = argc == 3 ? argv[2] : "tenfold";
    std::error_code ec;
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string px = std::to_string(size);
        const fs::path dir = theme / (px + "x" + px) / "apps";
        fs::create_directories(dir, ec);
        if (!pf::savePng(tf::art::AppIcon::paint(size), dir / (name + ".png"))) {
            std::fprintf(stderr, "app_icons: cannot write %s\n", (dir / (name + ".png")).c_str());
            return 1;
        }
    }
    const fs::path dir = theme / "scalable" / "apps";
    fs::create_directories(dir, ec);
    const fs::path svg = dir / (name + ".svg");
    const fs::path part = dir / (name + ".svg.tmp");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << tf::art::AppIcon::svg();
        if (!out.flush()) {
            std::fprintf(stderr, "app_icons: cannot write %s\n", svg.c_str());
            return 1;
        }
    }
    fs::rename(part, svg, ec);
    if (ec) {
        std::fprintf(stderr, "app_icons: cannot write %s\n", svg.c_str());
        return 1;
    }
    return 0;
}
