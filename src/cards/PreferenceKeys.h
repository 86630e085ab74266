#pragma once

#include <array>
#include <string_view>

namespace velmora::PreferenceKeys {

// Every key the game keeps in the preference store, with the default its readers name.
inline constexpr std::string_view SOUNDS = "Sounds";        // 1: sound effects on
inline constexpr std::string_view AUTO_MOVE = "AutoMove";   // 1: automatic finish on
inline constexpr std::string_view NOTIF = "Notif";          // 1: daily reminder on
inline constexpr std::string_view TAP_MOVE = "TapMove";     // 1: a tap moves the card
inline constexpr std::string_view HIGHLIGHT = "Highlight";  // 1: dim cards above the movable run
inline constexpr std::string_view CARD_FACE = "CardFace";   // face set 0 or 1
inline constexpr std::string_view CARD_BACK = "CardBack";   // back picture index
inline constexpr std::string_view BACKGROUND_IN_FOCUS = "BackgroundInFocus";  // background 0..3
inline constexpr std::string_view ORIENT = "Orient";                          // 0 portrait, 1 landscape
inline constexpr std::string_view CURRENT_SEED_VALUE = "currentSeedValue";    // seed of the last normal deal
inline constexpr std::string_view IS_REPLAY = "IsReplay";                     // 1: repeat the last seed
inline constexpr std::string_view LAST_MODE = "LastMode";                     // 1 normal, 2 daily seed
/// The values "Orient" holds: the orientation the table is laid out in, rewritten every frame.
inline constexpr int ORIENT_PORTRAIT = 0;
inline constexpr int ORIENT_LANDSCAPE = 1;
/// The values "LastMode" holds: the kind of deal the next new game takes.
inline constexpr int LAST_MODE_NORMAL = 1;
inline constexpr int LAST_MODE_DAILY = 2;
inline constexpr std::string_view DAILY_SEED = "DailySeed";      // seed of the deal of the day asked for
inline constexpr std::string_view DAILY_DATE = "DailyDate";      // its date, YYYYMMDD
inline constexpr std::string_view DAILY_PLAYED = "DailyPlayed";  // dates whose deal was dealt
inline constexpr std::string_view DAILY_WON = "DailyWon";        // dates whose deal was won
inline constexpr std::string_view DAILY_LAST_PLAYED = "DailyLastPlayed";  // YYYYMMDD; 0: none yet
inline constexpr std::string_view DAILY_LAST_WON = "DailyLastWon";        // YYYYMMDD; 0: none yet
inline constexpr std::string_view DAILY_STREAK = "DailyStreak";           // days won in a row up to the last
inline constexpr std::string_view DAILY_LONGEST_STREAK = "DailyLongestStreak";
inline constexpr std::string_view DAILY_MONTH = "DailyMonth";              // YYYYMM of the days below
inline constexpr std::string_view DAILY_MONTH_WINS = "DailyMonthWins";     // bit d-1: day d won
inline constexpr std::string_view TOTAL_PLAYED = "TotalPlayed";            // deals started
inline constexpr std::string_view GAMES_WON = "gamesWon";                  // wins since the statistics reset
inline constexpr std::string_view TOTAL_WINS = "TotalWins";                // wins over the device's life
inline constexpr std::string_view HIGHEST = "highest";                     // best final score
inline constexpr std::string_view LEAST_MOVE = "leastMove";                // 0: no win yet
inline constexpr std::string_view LEAST_TIME = "leastTime";                // seconds; 0: no win yet
inline constexpr std::string_view GLOBAL_TIME = "GlobalTime";              // running seconds
inline constexpr std::string_view RATE_DONE = "RateDone";                  // 1: the rate panel was offered
inline constexpr std::string_view IS_FIRST_TIME_GPGS = "IsFirstTimeGPGS";  // 1: a sign-in succeeded once
inline constexpr std::string_view HIGHEST_DATA = "HighestData";            // the high-score list as JSON
inline constexpr std::string_view GAME_IN_PROGRESS = "GameInProgress";     // the kept game as JSON (KeptGame)
inline constexpr std::string_view GAME_HISTORY = "GameHistory";  // the last games as JSON (GameHistory)
inline constexpr std::string_view CARD_FACE_PICKED = "CardFacePicked";  // 1: the player chose the face set
inline constexpr std::string_view FOUR_COLOUR = "FourColour";           // 1: each suit its own ink
inline constexpr std::string_view LEFT_HAND = "LeftHand";               // 1: the top row and the bar mirrored
inline constexpr std::string_view LESS_MOTION = "LessMotion";           // 1: cards move at once, never fly

struct IntKey {
    std::string_view key;
    int defaultValue;
};

/// The integer keys with the default their readers use (the high-score list is the one string key).
inline constexpr std::array<IntKey, 36> INT_KEYS{{
    {SOUNDS, 1},           {AUTO_MOVE, 0},          {NOTIF, 1},
    {TAP_MOVE, 1},         {HIGHLIGHT, 0},          {CARD_FACE, 0},
    {CARD_FACE_PICKED, 0}, {CARD_BACK, 0},          {BACKGROUND_IN_FOCUS, 0},
    {ORIENT, 0},           {CURRENT_SEED_VALUE, 0}, {IS_REPLAY, 0},
    {LAST_MODE, 1},        {DAILY_SEED, 0},         {TOTAL_PLAYED, 0},
    {GAMES_WON, 0},        {TOTAL_WINS, 0},         {HIGHEST, 0},
    {LEAST_MOVE, 0},       {LEAST_TIME, 0},         {GLOBAL_TIME, 0},
    {RATE_DONE, 0},        {IS_FIRST_TIME_GPGS, 0}, {DAILY_DATE, 0},
    {DAILY_PLAYED, 0},     {DAILY_WON, 0},          {DAILY_LAST_PLAYED, 0},
    {DAILY_LAST_WON, 0},   {DAILY_STREAK, 0},       {DAILY_LONGEST_STREAK, 0},
    {DAILY_MONTH, 0},      {DAILY_MONTH_WINS, 0},   {FOUR_COLOUR, 0},
    {LEFT_HAND, 0},        {LESS_MOTION, 0},
}};

}  // namespace velmora::PreferenceKeys
