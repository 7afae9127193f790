#pragma once

// Saved-game files made by hand, and reading and writing the file of a data folder.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "table/game_controller.h"
#include "table/table_layout.h"

namespace tf::files {

using Json = nlohmann::ordered_json;

inline std::filesystem::path savePath(const std::filesystem::path& dir) {
    return dir / "Save.json";
}

inline std::optional<std::string> readSave(const std::filesystem::path& dir) {
    std::ifstream in(savePath(dir), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeSave(const std::filesystem::path& dir, const std::string& text) {
    std::ofstream out(savePath(dir), std::ios::binary | std::ios::trunc);
    out << text;
}

// A data folder the test owns, so that it outlives one run of the app and serves the next.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("tenfold-save-test-" + std::to_string(rd()));
            if (std::filesystem::create_directory(path_)) return;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// One card; `gIndex` is its place in the deck, which also names it.
inline Json card(int row, int column, int gIndex, const std::string& suit, int rank, bool open,
                 float y, float z, const std::string& scaleType = "open") {
    Json c;
    c["cardRow"] = row;
    c["cardColumn"] = column;
    c["cardName"] = "card_" + std::to_string(gIndex);
    c["cardType"] = suit;
    c["cardNumb"] = rank;
    c["gIndex"] = gIndex;
    c["isDown"] = false;
    c["isCharacter"] = true;
    c["isOpen"] = open;
    c["scaleType"] = scaleType;
    c["localPositionY"] = y;
    c["localPositionZ"] = z;
    return c;
}

// The card scale the table takes on the harness's default 1080 x 1920 screen.
inline float defaultCardScale() {
    return static_cast<float>(TableLayout::geometry(1080.f, 1920.f).fit.size) / 100.f;
}

// A one-suit game with seven runs on the pile, no stock, and the last run waiting for its
// Ace: column 0 holds King down to 2 face up, column 1 the Ace; every other column is empty.
// The score and move histories end in `score` and `moves`.
// The deck is of `level`'s suits; the run left to finish is of Spades.
inline Json lastRunGame(int score = 500, int moves = 0, int level = 1) {
    const float s = defaultCardScale();
    Json j;
    j["dealNumber"] = 104;
    Json info = Json::array();
    const char* suits[] = {"Spade", "Heart", "Diamond", "Club"};
    const int suitCount = level == 3 ? 4 : level == 2 ? 2 : 1;
    for (int set = 0; set < 8; ++set) {
        for (int r = 1; r <= 13; ++r)
            info.push_back(
                Json{{"cardType", suits[set % suitCount]}, {"cardNumb", r}, {"isUsed", true}});
    }
    j["cardsInfo"] = info;
    Json counts = Json::array();
    Json groups = Json::array();
    for (int c = 0; c < 10; ++c) {
        Json list = Json::array();
        if (c == 0) {
            for (int k = 0; k < 12; ++k)
                list.push_back(
                    card(0, k, 10 + k, "Spade", 13 - k, true, -0.48f * s * k, -0.1f * k));
        } else if (c == 1) {
            list.push_back(card(1, 0, 30, "Spade", 1, true, 0.f, 0.f));
        }
        counts.push_back(list.size());
        groups.push_back(Json{{"ListOfSavedPokers", list}});
    }
    j["groupPokersCount"] = counts;
    j["ListOfSavedGroupPokers"] = groups;
    j["Scorelist"] = Json::array({500, score});
    j["Moveslist"] = Json::array({0, moves});
    j["backArrCount"] = 0;
    j["deal_limit_num"] = 0;
    j["UndoArr"] = 0;
    j["CompletedCount"] = 7;
    Json ypos = Json::array();
    Json kings = Json::array();
    for (int i = 0; i < 7; ++i) {
        // Where a King lands on the pile, relative to the column it left: the runs stack downward.
        const float y = -0.24f * s * static_cast<float>(i);
        ypos.push_back(y);
        kings.push_back(card(0, 5, i, "Spade", 13, true, y, -0.5f));
    }
    j["DealsCount"] = 0;
    j["Ypos"] = ypos;
    j["UndoMoves"] = Json::array();
    j["GamesIsSaved"] = true;
    j["completeBigK_array"] = kings;
    return j;
}

}  // namespace tf::files
