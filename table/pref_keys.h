#pragma once

#include <string_view>

// The keys of the preference store, in one place. Their spellings are what players' prefs.json
// files hold: a key is never renamed. Per-level keys are completed by PlayerPrefs::LevelKey.
namespace tf::PrefKey {

// Settings.
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view MixedSuit = "MixedSuit";
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view ScoreView = "ScoreView";
inline constexpr std::string_view TimeView = "TimeView";
inline constexpr std::string_view MovesView = "MovesView";
inline constexpr std::string_view CardsHighlight = "CardsHighlight";
inline constexpr std::string_view HintAnimation = "HintAnimation";
inline constexpr std::string_view Bg = "Bg";
inline constexpr std::string_view CardStyle = "CardStyle";
inline constexpr std::string_view CardBg = "CardBg";
inline constexpr std::string_view TapToMove = "TapToMove";
inline constexpr std::string_view AnimationSpeed = "AnimationSpeed";
inline constexpr std::string_view WinnableOnly = "WinnableOnly";
// What a returning player's launch begins with: 0 the table, 1 the saved game, 2 a new deal.
inline constexpr std::string_view AtStart = "AtStart";
inline constexpr std::string_view WinnableGrade = "WinnableGrade";  // a grade, or -1 for any

// Markers of the game's own.
inline constexpr std::string_view FirstTimeGameRunn = "FirstTimeGameRunn";
inline constexpr std::string_view LunchCounter = "lunchCounter";
inline constexpr std::string_view GamesIsSaved = "GamesIsSaved";
inline constexpr std::string_view ReplayBtn = "ReplayBtn";
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view HintAnimationFt = "HintAnimationFt";  // the window was opened
inline constexpr std::string_view CardsHighlightFt = "CardsHighlightFt";
// The deck's fingerprint of the game Watch It Win played in (it counts as no win), or absent.
inline constexpr std::string_view WatchedDeck = "WatchedDeck";

// The window's last size, place and state.
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view WindowX = "WindowX";
inline constexpr std::string_view WindowY = "WindowY";
inline constexpr std::string_view WindowMaximized = "WindowMaximized";
inline constexpr std::string_view WindowFullScreen = "WindowFullScreen";

// Statistics, per level.
inline constexpr std::string_view GamesPlayed = "GamesPlayed";
inline constexpr std::string_view GamesWon = "GamesWon";
inline constexpr std::string_view GamesLost = "GamesLost";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view BestMoves = "BestMoves";
inline constexpr std::string_view BestTime = "BestTime";
inline constexpr std::string_view CurrentStreak = "CurrentStreak";
inline constexpr std::string_view BestStreak = "BestStreak";

}  // namespace tf::PrefKey
