#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PointerEvent.h"
#include "platform/Vector.h"

namespace velmora {

class Card;
class Engine;
class Object;

/// The game's command language: one command per line in, one line of JSON out.
/// Time moves only by `run` and `frames` (and one frame after each input command); every
/// input acts as a finger would, at screen pixels (y down), through the engine's pointer routing;
/// the plain pointer commands are finger 0, `finger ID ...` names any other.
/// The language is kept stable: scripts and checks depend on it.
class Driver {
public:
    /// How the screen and the device's orientation go together.
    enum class ScreenTurning {
        /// A phone: the screen turns into the device's orientation when the game allows it.
        FollowsDevice,
        /// A desktop window: its shape is the orientation, so `screen W H` turns the device too.
        ShapeIsOrientation,
    };

    Driver(Engine& engine, int fps, ScreenTurning turning = ScreenTurning::FollowsDevice);

    /// Runs one line; the JSON answer, or nothing for a blank line or a # comment.
    std::optional<std::string> Execute(std::string_view line);
    bool QuitRequested() const { return _quit; }
    /// Steps the engine by `count` frames of 1/fps seconds.
    void RunFrames(long count);
    /// Called after every frame the driver runs (tests check the table there).
    void SetFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }

    /// Splits a command line into words; a double-quoted word may hold blanks.
    static std::vector<std::string> Words(std::string_view line);

    /// One command of the language: its name, the arguments it takes and what it does (as `help`
    /// tells them), and the handler that runs it from the line's words (words[0] is the name).
    struct Command {
        std::string_view name;
        std::string_view arguments;
        std::string_view does;
        std::string (Driver::*handler)(const std::vector<std::string>& words);
    };
    /// Every command, in the order `help` lists them.
    static std::span<const Command> Commands();

private:
    std::string Run(const std::vector<std::string>& words);
    /// `down|move|up X Y` and `press NAME`: finger 0.
    std::string FirstFingerPointer(const std::vector<std::string>& words);
    std::string FirstFingerPress(const std::vector<std::string>& words);
    /// `finger ID down|move|up|cancel X Y` and `finger ID press NAME`: each finger its own pointer id;
    /// cancel is the system taking the touch away.
    std::string Finger(const std::vector<std::string>& words);
    std::string Pointer(int finger, const std::vector<std::string>& words);
    std::string Press(int finger, const std::vector<std::string>& words);
    std::string ButtonInfo(const std::vector<std::string>& words);
    /// The screen centre of the shown button named by words[1].
    std::optional<Vector2> ButtonCentre(const std::vector<std::string>& words, std::string& error) const;
    std::string CardInfo(const std::vector<std::string>& words);
    std::string Tap(const std::vector<std::string>& words);
    std::string Drag(const std::vector<std::string>& words);
    std::string Back(const std::vector<std::string>& words);
    /// `key NAME`: one press of a key of keyboard play, then a frame.
    std::string Key(const std::vector<std::string>& words);
    std::string Device(const std::vector<std::string>& words);
    std::string Screen(const std::vector<std::string>& words);
    /// `insets T R B L`: the safe-area insets in pixels, as a phone's system reports them.
    std::string Insets(const std::vector<std::string>& words);
    std::string Now(const std::vector<std::string>& words);
    std::string Solve(const std::vector<std::string>& words);
    std::string Hint(const std::vector<std::string>& words);
    std::string Deal(const std::vector<std::string>& words);
    /// `save-progress PATH`: the store as a progress file at PATH.
    std::string SaveProgress(const std::vector<std::string>& words);
    /// `load-progress PATH`: the progress file at PATH in place of the store, as the player's Load does.
    std::string LoadProgress(const std::vector<std::string>& words);
    std::string Pause(const std::vector<std::string>& words);
    std::string Resume(const std::vector<std::string>& words);
    std::string Service(const std::vector<std::string>& words);
    std::string Dump(const std::vector<std::string>& words);
    std::string Prefs(const std::vector<std::string>& words);
    std::string LogLines(const std::vector<std::string>& words);
    std::string Sounds(const std::vector<std::string>& words);
    std::string Quit(const std::vector<std::string>& words);
    /// `help`: every command with its arguments and what it does.
    std::string Help(const std::vector<std::string>& words);

    Card* CardByIndex(const std::string& word, std::string& error) const;
    Vector2 CardScreenPoint(const Card& card) const;
    Vector2 GrabPoint(const Card& card) const;
    /// The screen point over a pile named col0..col7, free0..free3 or found0..found3.
    std::optional<Vector2> PileScreenPoint(const std::string& name) const;
    Vector2 TableToScreen(Vector3 local) const;
    void Input(PointerPhase phase, Vector2 point, int finger = 0);
    void ApplyDeviceRotation();

    Engine& _engine;
    int _fps;
    ScreenTurning _turning;
    bool _quit = false;
    std::function<void()> _frameObserver;
};

}  // namespace velmora
