// The headless program is killed (SIGKILL) at random moments of many games, and every restart
// must bring back the game as it last stood: the table, the undo history, the counters and the
// statistics. A twin of the game runs in this process on the same commands and is never
// killed; the frames it went through since the killed program's last answer are the states
// the restart may show. VELMORA_KILL_SEED replays a run; VELMORA_KILLS sets how many kills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/driver/Driver.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"
#include "support/ChildProcess.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view STATISTICS[] = {PreferenceKeys::TOTAL_PLAYED, PreferenceKeys::GAMES_WON,
                                           PreferenceKeys::TOTAL_WINS,   PreferenceKeys::HIGHEST,
                                           PreferenceKeys::LEAST_MOVE,   PreferenceKeys::LEAST_TIME};
constexpr std::size_t TOTAL_PLAYED_AT = 0;
/// The splash and a frame to spare: a kept game is back on the table by then.
constexpr const char* START = "run 4";
/// Enough for a deal started at the end of the splash to be dealt.
constexpr const char* FINISH_DEAL = "run 3";

/// What a player counts on finding after a restart.
struct Figures {
    enum class Kind { inPlay, dealing, noGame };

    std::vector<std::vector<int>> tableau;
    std::vector<int> freeCells;
    std::vector<std::vector<int>> foundations;
    std::size_t undo = 0;
    int score = 0;
    int moves = 0;
    int time = 0;
    std::vector<int> statistics;
    /// Not compared: how the twin's store stands (a game kept, a deal under way, no game).
    Kind kind = Kind::inPlay;

    bool operator==(const Figures& o) const {
        return tableau == o.tableau && freeCells == o.freeCells && foundations == o.foundations &&
               undo == o.undo && score == o.score && moves == o.moves && time == o.time &&
               statistics == o.statistics;
    }

    /// A table just dealt: every card in the columns, nothing played.
    bool FreshDeal() const {
        static const std::vector<std::size_t> LENGTHS{7, 7, 7, 7, 6, 6, 6, 6};
        std::vector<std::size_t> lengths;
        for (const auto& column : tableau) lengths.push_back(column.size());
        bool emptyFoundations = true;
        for (const auto& foundation : foundations) emptyFoundations = emptyFoundations && foundation.empty();
        return lengths == LENGTHS && freeCells == std::vector<int>{-1, -1, -1, -1} && emptyFoundations &&
               undo == 0 && moves == 0 && score == 0 && time <= 2;
    }

    std::string Text() const {
        return Json{{"tableau", tableau}, {"free", freeCells},   {"foundations", foundations},
                    {"undo", undo},       {"score", score},      {"moves", moves},
                    {"time", time},       {"stats", statistics}, {"kind", static_cast<int>(kind)}}
            .dump();
    }
};

/// Whether `restarted` is what a restart may show for a game stopped in state `stopped`.
bool Restores(const Figures& stopped, const Figures& restarted) {
    switch (stopped.kind) {
        case Figures::Kind::inPlay: {
            // A move kept in the frame whose end also ticks the clock comes back with the second
            // before that tick: the clock is kept to within one second, with its 30-second point.
            const int seconds = std::abs(restarted.time - stopped.time);
            if (seconds > 1) return false;
            const bool pointBetween = seconds == 1 && std::max(restarted.time, stopped.time) % 30 == 0;
            if (std::abs(restarted.score - stopped.score) > (pointBetween ? 1 : 0)) return false;
            Figures sameClock = restarted;
            sameClock.time = stopped.time;
            sameClock.score = stopped.score;
            return sameClock == stopped;
        }
        case Figures::Kind::dealing:
            // The deal comes back dealt (or is dealt again), counted once.
            return restarted.FreshDeal() && restarted.statistics == stopped.statistics;
        case Figures::Kind::noGame: {
            // No game to bring back (won, or none yet): a new one is dealt and counted.
            std::vector<int> counted = stopped.statistics;
            ++counted[TOTAL_PLAYED_AT];
            return restarted.FreshDeal() && restarted.statistics == counted;
        }
    }
    return false;
}

Figures FiguresOfDump(const Json& dump, const Json& prefs) {
    Figures f;
    f.tableau = dump["tableau"].get<std::vector<std::vector<int>>>();
    f.freeCells = dump["free"].get<std::vector<int>>();
    f.foundations = dump["foundations"].get<std::vector<std::vector<int>>>();
    f.undo = dump["undo"].get<std::size_t>();
    f.score = dump["score"];
    f.moves = dump["moves"];
    f.time = dump["time"];
    for (std::string_view key : STATISTICS) f.statistics.push_back(prefs.value(std::string(key), 0));
    return f;
}

/// The same game in this process, on its own copy of the store, never killed.
class Twin {
public:
    ~Twin() { Stop(); }

    void Boot(const std::string& storePath, PlatformKind platform = PlatformKind::Android) {
        Stop();
        _engine = std::make_unique<Engine>(EngineConfig{.platform = platform, .storePath = storePath});
        TableScene::Load(*_engine);
        _driver = std::make_unique<Driver>(*_engine, 60);
        _driver->RunFrames(1);
        NoteIfWhole();
    }

    /// A stop without a save, as the killed program had.
    void Stop() {
        _driver.reset();
        _engine.reset();
    }

    Figures Now() const {
        Figures f;
        const GameScript* game = GameScript::Instance();
        const DeckManager& deck = *MasterScript::Instance()->_deckManager;
        f.tableau = deck.tableauDeckArray;
        f.freeCells = deck.freeDeckArray;
        f.foundations = deck.objectiveDeckArray;
        if (game) {
            f.undo = game->undoData.size();
            f.score = game->totalScore;
            f.moves = game->totalMoves;
            f.time = game->totalTime;
        }
        for (std::string_view key : STATISTICS) f.statistics.push_back(_engine->Store().GetInt(key, 0));
        if (!_engine->Store().HasKey(PreferenceKeys::GAME_IN_PROGRESS)) {
            f.kind = Figures::Kind::noGame;
        } else if (game && game->DealInProgress()) {
            f.kind = Figures::Kind::dealing;
        }
        return f;
    }

    /// Runs a command; calls `frame` after each of its frames.
    void Run(const std::string& command, const std::function<void()>& frame = {}) {
        _driver->SetFrameObserver([&] {
            NoteIfWhole();
            if (frame) frame();
        });
        _driver->Execute(command);
        _driver->SetFrameObserver({});
        NoteIfWhole();
    }

    /// The last state the store could keep: between an undo's press and its restoration the
    /// table is not whole, and nothing keeps it.
    const Figures& LastWhole() const { return _lastWhole; }

    const MasterScript& Master() const { return *MasterScript::Instance(); }
    Engine& GetEngine() { return *_engine; }

private:
    void NoteIfWhole() {
        if (!GameScript::Instance() || !GameScript::Instance()->UndoPending()) _lastWhole = Now();
    }

    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Driver> _driver;
    Figures _lastWhole;
};

/// The player: picks commands from what the twin's table shows.
class Player {
public:
    Player(std::mt19937& random, std::vector<std::string> script) : _random(random) {
        for (std::string& line : script) _queue.push_back(std::move(line));
    }

    std::string Next(Twin& twin) {
        if (!_queue.empty()) {
            std::string line = _queue.front();
            _queue.pop_front();
            // Now and then the player takes a move back and plays it again.
            if (line.rfind("drag", 0) == 0 && Chance(8)) {
                _queue.push_front(line);
                _queue.push_front("run 0.3");
                _queue.push_front("press UndoButton");
                _queue.push_front("run 0.3");
            } else if (Chance(40)) {
                _queue.push_front(line);
                _queue.push_front("resume");
                return "pause";
            }
            return line;
        }
        return RandomCommand(twin);
    }

    /// After a restart the commands from `first` on are played again (a script must go on
    /// from where the restarted game stands).
    void PlayAgain(std::vector<std::string> commands) {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) _queue.push_front(*it);
    }

    bool Scripted() const { return !_queue.empty(); }

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(_random) == 1; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    std::string RandomCommand(Twin& twin) {
        const SceneScript* scenes = twin.Master()._sceneHandle;
        if (scenes->WinPanel->ActiveInHierarchy()) return "press WinNewGameButton";
        if (scenes->ConfirmPanel->ActiveInHierarchy())
            return Chance(2) ? "press ConfirmYesButton" : "press ConfirmNoButton";
        for (const Object* panel : {scenes->HelpPanel, scenes->SettingsPanel, scenes->MoreGamesPanel,
                                    scenes->StatPanel, scenes->RatePanel, scenes->ExitPanel}) {
            if (panel && panel->ActiveInHierarchy()) return Chance(2) ? "back 1" : "run 1.1";
        }
        const DeckManager& deck = *twin.Master()._deckManager;
        std::vector<int> exposed;
        for (const auto& column : deck.tableauDeckArray)
            if (!column.empty()) exposed.push_back(column.back());
        for (int cell : deck.freeDeckArray)
            if (cell >= 0) exposed.push_back(cell);
        const int roll = Pick(100);
        if (roll < 40 && !exposed.empty()) return "tap " + std::to_string(exposed[Pick(int(exposed.size()))]);
        if (roll < 60 && !exposed.empty()) {
            static const char* PILES[] = {"col0",   "col1",   "col2",   "col3",  "col4",  "col5",
                                          "col6",   "col7",   "free0",  "free1", "free2", "free3",
                                          "found0", "found1", "found2", "found3"};
            return "drag " + std::to_string(exposed[Pick(int(exposed.size()))]) + " " + PILES[Pick(16)];
        }
        if (roll < 65) return "drag " + std::to_string(Pick(52)) + " col" + std::to_string(Pick(8));
        if (roll < 77) return "press UndoButton";
        if (roll < 90) return "run " + std::to_string(Pick(150) / 100.0);
        if (roll < 94) {
            _queue.push_back("resume");
            return "pause";
        }
        if (roll < 97) return "press NewGameButton";
        return "frames " + std::to_string(Pick(8));
    }

    std::mt19937& _random;
    std::deque<std::string> _queue;
};

std::vector<std::string> ScriptLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

unsigned SeedFromEnvironment() {
    if (const char* text = std::getenv("VELMORA_KILL_SEED"))
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

/// The kills are shared by lanes that run side by side (each its own test); every lane has
/// its own seed.
constexpr int LANES = 4;

int KillsPerLane() {
    const char* text = std::getenv("VELMORA_KILLS");
    return ((text ? std::atoi(text) : 300) + LANES - 1) / LANES;
}

class KillTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A kill loses nothing the program wrote, synced or not, so the stores may live in memory
        // (where a sync costs nothing) when the system has such a place.
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _dir = base / ("velmora-kill-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _mainStore = (_dir / "main.json").string();
        _twinStore = (_dir / "twin.json").string();
    }
    void TearDown() override {
        _program.Kill();
        _twin.Stop();
        fs::remove_all(_dir);
    }

    /// A new player's store, the same file for the program and its twin.
    void FreshStores(int autoMove) {
        for (const std::string& path : {_mainStore, _twinStore})
            std::ofstream(path) << Json{{std::string(PreferenceKeys::AUTO_MOVE), autoMove}}.dump();
    }

    void StartProgram() {
        std::string error;
        ASSERT_TRUE(_program.Start(VELMORA_HEADLESS, {"--store", _mainStore}, error)) << error;
    }

    std::string Ask(const std::string& command) {
        EXPECT_TRUE(_program.Send(command));
        return _program.ReadLine();
    }

    /// Both start from the same store file and settle: a kept game back, or a new deal dealt.
    void StartBoth() {
        StartProgram();
        _twin.Boot(_twinStore);
        Both(START);
        if (_twin.Now().kind == Figures::Kind::dealing) Both(FINISH_DEAL);
    }

    void Both(const std::string& command) {
        Ask(command);
        _twin.Run(command);
    }

    Figures ProgramFigures() { return FiguresOfDump(Json::parse(Ask("dump")), Json::parse(Ask("prefs"))); }

    /// Plays `commands` on both, the program killed after answering `answered` of them. The
    /// candidates: every whole state of the twin from that answer on, with the command index
    /// that made it and whether it was that command's last frame.
    struct Candidate {
        Figures figures;
        std::size_t command;
        bool lastFrame;
    };
    std::vector<Candidate> PlayAndKill(const std::vector<std::string>& commands, std::size_t answered) {
        for (const std::string& command : commands) _program.Send(command);
        std::vector<Candidate> candidates;
        if (answered == 0) candidates.push_back({_twin.LastWhole(), 0, false});
        for (std::size_t i = 0; i < commands.size(); ++i) {
            std::size_t frames = 0;
            _twin.Run(commands[i], [&] {
                ++frames;
                if (i >= answered) candidates.push_back({_twin.LastWhole(), i, false});
            });
            if (i + 1 == answered || (i >= answered && frames == 0))
                candidates.push_back({_twin.LastWhole(), i, true});
            if (i >= answered && frames > 0) candidates.back().lastFrame = true;
        }
        for (std::size_t i = 0; i < answered; ++i) _program.ReadLine();
        _program.Kill();
        return candidates;
    }

    fs::path _dir;
    std::string _mainStore;
    std::string _twinStore;
    ChildProcess _program;
    Twin _twin;
};

TEST_P(KillTest, EveryRestartBringsBackTheGameAsItLastStood) {
    const unsigned seed = SeedFromEnvironment();
    const int wantedKills = KillsPerLane();
    std::cout << "kill test seed " << seed << " (VELMORA_KILL_SEED=" << seed << " replays it)" << std::endl;
    SCOPED_TRACE("VELMORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto roll = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    const std::vector<std::string> winningScript =
        ScriptLines(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");

    int kills = 0;
    for (int episode = GetParam(); kills < wantedKills; ++episode) {
        // Even players win the first deal by its script and go on at random; odd ones play at
        // random with the automatic finish on.
        const bool scripted = episode % 2 == 0;
        FreshStores(scripted ? 0 : 1);
        StartBoth();
        Player player(random, scripted
                                  ? std::vector<std::string>(winningScript.begin() + 1, winningScript.end())
                                  : std::vector<std::string>{});
        for (int step = 0; step < 150 && kills < wantedKills; ++step) {
            std::vector<std::string> batch;
            const int size = 1 + roll(4);
            for (int i = 0; i < size; ++i) batch.push_back(player.Next(_twin));
            if (roll(3) != 0) {
                for (const std::string& command : batch) Both(command);
                continue;
            }
            const std::size_t answered = static_cast<std::size_t>(roll(size));
            const std::vector<Candidate> candidates = PlayAndKill(batch, answered);
            ++kills;
            fs::copy_file(_mainStore, _twinStore, fs::copy_options::overwrite_existing);
            StartBoth();
            const Figures restarted = ProgramFigures();
            ASSERT_TRUE(restarted == _twin.Now())
                << "the restart went differently in the twin: " << restarted.Text() << " / "
                << _twin.Now().Text();

            std::string tried;
            const Candidate* match = nullptr;
            for (const Candidate& candidate : candidates) {
                if (Restores(candidate.figures, restarted)) match = &candidate;
                tried += "\n  after " + batch[candidate.command] + ": " + candidate.figures.Text();
            }
            std::string commands;
            for (const std::string& command : batch) commands += command + "; ";
            ASSERT_NE(match, nullptr)
                << "kill " << kills << " after " << answered << " answers to: " << commands
                << "\nrestarted: " << restarted.Text() << "\nstates it may show:" << tried;
            if (player.Scripted()) {
                // A drag whose last frame did not come is played again; so is all that followed.
                const std::size_t from = match->command + (match->lastFrame ? 1 : 0);
                player.PlayAgain(
                    std::vector<std::string>(batch.begin() + static_cast<long>(from), batch.end()));
            }
        }
        _program.Kill();
    }
    std::cout << "killed " << kills << " times" << std::endl;
}

#ifdef VELMORA_DESKTOP_PROGRAM
/// The desktop program, on a virtual display, killed while it plays the winning script.
class DesktopKillTest : public KillTest {};

TEST_F(DesktopKillTest, TheDesktopProgramKilledMidGameComesBackAsItLastStood) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ChildProcess display;
    std::string error;
    ASSERT_TRUE(display.Start("/usr/bin/Xvfb",
                              {"-displayfd", "1", "-screen", "0", "1280x1280x24", "-nolisten", "tcp"}, error))
        << error;
    const std::string number = display.ReadLine();
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("LSAN_OPTIONS",
             ("suppressions=" + std::string(VELMORA_SOURCE_DIR) + "/tests/desktop/lsan.supp").c_str(), 1);

    const unsigned seed = SeedFromEnvironment();
    std::cout << "desktop kill test seed " << seed << " (VELMORA_KILL_SEED=" << seed << " replays it)"
              << std::endl;
    SCOPED_TRACE("VELMORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<std::string> script =
        ScriptLines(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    const std::string scriptFile = (_dir / "win.txt").string();
    const std::string restartFile = (_dir / "restart.txt").string();
    {
        std::ofstream out(scriptFile);
        for (const std::string& line : script) out << line << "\n";
        std::ofstream(restartFile) << START << "\ndump\nprefs\n" << FINISH_DEAL << "\ndump\nprefs\nquit\n";
    }
    const std::vector<std::string> window = {"--size", "720x1280", "--store", _mainStore, "--script"};

    constexpr int DESKTOP_KILLS = 3;
    constexpr std::size_t LOOK_AHEAD = 12;  // commands the program may finish after its last answer
    for (int kill = 0; kill < DESKTOP_KILLS; ++kill) {
        FreshStores(0);
        const std::size_t answered =
            2 + static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 24)(random));
        std::vector<std::string> args = window;
        args.push_back(scriptFile);
        ASSERT_TRUE(_program.Start(VELMORA_DESKTOP_PROGRAM, args, error)) << error;
        for (std::size_t i = 0; i < answered; ++i)
            ASSERT_FALSE(_program.ReadLine().empty()) << "the window ended early";
        _program.Kill();

        _twin.Boot(_twinStore, PlatformKind::Desktop);
        std::vector<Figures> candidates;
        for (std::size_t i = 0; i < script.size() && i < answered + LOOK_AHEAD; ++i) {
            _twin.Run(script[i], [&] {
                if (i >= answered) candidates.push_back(_twin.LastWhole());
            });
            if (i + 1 == answered) candidates.push_back(_twin.LastWhole());
        }
        _twin.Stop();

        args = window;
        args.push_back(restartFile);
        ASSERT_TRUE(_program.Start(VELMORA_DESKTOP_PROGRAM, args, error)) << error;
        std::vector<Json> answers;
        for (int i = 0; i < 7; ++i) answers.push_back(Json::parse(_program.ReadLine(), nullptr, false));
        _program.Kill();
        ASSERT_TRUE(answers[1].is_object() && answers[4].is_object()) << "the restarted window gave no dump";
        const bool settled = answers[1]["dealer"].empty() && answers[1]["state"] != "pausing";
        const Figures restarted =
            settled ? FiguresOfDump(answers[1], answers[2]) : FiguresOfDump(answers[4], answers[5]);
        bool matched = false;
        std::string tried;
        for (const Figures& candidate : candidates) {
            matched = matched || Restores(candidate, restarted);
            tried += "\n  " + candidate.Text();
        }
        EXPECT_TRUE(matched) << "killed after " << answered << " answers; restarted: " << restarted.Text()
                             << "\nstates it may show:" << tried;
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Lanes, KillTest, ::testing::Range(0, LANES),
                         [](const ::testing::TestParamInfo<int>& lane) {
                             return "Lane" + std::to_string(lane.param);
                         });

}  // namespace
}  // namespace velmora
