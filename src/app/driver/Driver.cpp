/*
 * Takes the game's command lines one at a time, acts on a running engine and answers in JSON.
 * Execute cuts a line into words, finds the first in the table Commands returns and calls that
 * row's handler with all the words, the command's own name included. Game time moves only in
 * RunFrames: handlers that play a finger or a key run frames themselves, while those that set the
 * screen, the insets or the clock only leave a value for later frames. Handlers about cards reach
 * the table through MasterScript, which may not exist yet, so they look for it before using it.
 */
#include "app/driver/Driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/driver/LaunchOptions.h"
#include "app/driver/ServiceEvents.h"
#include "app/driver/StateDump.h"
#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "flow/ProgressFile.h"
#include "platform/Engine.h"
#include "platform/Utf8.h"
#include "solver/Solver.h"
#include "solver/TablePosition.h"

namespace velmora {

namespace {

// "error" is the only key, so a failed answer begins with {"error". The desktop program's
// RunScript tests for exactly that beginning to set its exit status, so a key sorted before it
// would hide failures.
std::string Error(std::string_view message) {
    return nlohmann::json{{"error", message}}.dump();
}

std::string Ok() {
    return R"({"ok":true})";
}

// The whole word must be the number: "1.5x" is refused, and so are "inf" and "nan", which parse
// but are not finite. `value` may already be overwritten when the result is false ("1.5x" leaves
// 1.5), so callers use it only on true.
bool ParseNumber(const std::string& word, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
#else
    // Standard libraries without from_chars for double (older libc++): strtod in the "C"
    // locale the game never leaves, refusing what from_chars would refuse.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0])) || word[0] == '+') return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
#endif
}

// Reads a whole decimal number in 0..max, bounds included. With max 51, "51" passes, while "52",
// "-1", "5x" and a number too big for a long are refused. After a refusal `value` may hold the
// refused number, as with "52".
bool ParseCount(const std::string& word, long& value, long max) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= 0 && value <= max;
}

// Bounds `run`, `frames` and `back`. At 60 frames a second it allows a `run` of about 1,666,666
// seconds.
constexpr long MAX_FRAMES = 100'000'000;
// Limits only a budget written on a `solve` line; the budget taken from the game is not measured
// against it.
constexpr long MAX_BUDGET = 5'000'000;

// Whatever is neither winnable nor lost reads as "unknown", so a value added to the enum falls
// there until it gets a case of its own.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::winnable:
            return "winnable";
        case Verdict::lost:
            return "lost";
        default:
            return "unknown";
    }
}

/// A pile in the names `drag` takes: col0..col7, free0..free3, found0..found3.
std::string TargetName(int code) {
    if (LocationCode::IsFoundation(code)) return "found" + std::to_string(LocationCode::FoundationOf(code));
    if (LocationCode::IsFreeCell(code)) return "free" + std::to_string(LocationCode::FreeCellOf(code));
    // What is left is taken for a column, whose code is its index: code 3 gives "col3".
    // PileScreenPoint reads the same names back, so the two must change together.
    return "col" + std::to_string(code);
}

// The solver names cards by face, the commands by card index. This goes from the first to the
// second, with -1 when no card of that face is found.
int CardIndexOf(const DeckManager& deck, int face) {
    const Card* card = TablePosition::CardOfFace(deck, face);
    return card ? card->sequence : -1;
}
/// Finger ids run 0..MAX_FINGER, as many as a phone's screen tells apart.
constexpr long MAX_FINGER = 9;

}  // namespace

// `fps` sets the length of a frame, 1/60 s at 60, and must be above zero because RunFrames divides
// by it.
Driver::Driver(Engine& engine, int fps, ScreenTurning turning)
    : _engine(engine), _fps(fps), _turning(turning) {}

// Splits at spaces, tabs and carriage returns, so a line that ends in CR LF leaves no stray
// character on its last word. A double quote opens a quoted word only at a word's start: "a b" in
// quotes is one word, while ab"c d" gives ab"c and d". There is no escape for a quote inside
// quotes, and an empty pair gives an empty word.
std::vector<std::string> Driver::Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            const auto close = line.find('"', i + 1);
            // The length leaves out both quotes: with the opening one at 0 and the closing one at
            // 3, two characters are taken. Without a closing quote the word runs to the end of the
            // line.
            word = std::string(
                line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
            i = close == std::string_view::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Gives no answer at all for a line that is blank or only a comment, which lets a script's reader
// skip it without printing; any other line gets exactly one answer.
std::optional<std::string> Driver::Execute(std::string_view line) {
    // Answers quote the words they could not use, and JSON holds only UTF-8: other bytes are
    // taken as the text \xNN from the start, so every line gets its answer.
    std::string escaped;
    if (!Utf8::IsValid(line)) {
        escaped = Utf8::EscapeInvalid(line);
        // `line` is only a view and now looks into `escaped`, which is declared outside this block
        // so that it lives as long as the line is read.
        line = escaped;
    }
    // A # outside double quotes starts a comment.
    bool quoted = false;
    // Quotes are tracked so that a path such as "a#1.json" stays whole. After an unclosed quote no
    // # counts as a comment, which agrees with Words taking such a word to the line's end.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line = line.substr(0, i);
            break;
        }
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return std::nullopt;
    const std::string& command = words[0];
    // Names match exactly, case included, and the first matching row wins.
    for (const Command& known : Commands()) {
        if (known.name == command) return (this->*known.handler)(words);
    }
    return Error("unknown command: " + command);
}

// One table serves both Execute and Help, so a row added here is callable and listed at once. Run
// and Pointer serve several rows and tell them apart by words[0], so renaming one of those rows
// means changing the comparison there too. The array is static, which keeps the returned span
// valid after the call.
std::span<const Driver::Command> Driver::Commands() {
    static constexpr Command COMMANDS[] = {
        {"run", "SECONDS", "advance game time at the frame rate", &Driver::Run},
        {"frames", "N", "advance N frames", &Driver::Run},
        {"down", "X Y", "finger 0 touches the screen at pixels (y down), one frame",
         &Driver::FirstFingerPointer},
        {"move", "X Y", "finger 0 moves, one frame", &Driver::FirstFingerPointer},
        {"up", "X Y", "finger 0 lifts, one frame", &Driver::FirstFingerPointer},
        {"press", "NAME", "finger 0 taps the shown button of that object name", &Driver::FirstFingerPress},
        {"finger", "ID down|move|up|cancel X Y, or ID press NAME", "the same with finger ID (0..9)",
         &Driver::Finger},
        {"button", "NAME", "that shown button's screen centre", &Driver::ButtonInfo},
        {"card", "K", "card K's screen centre, location code and face", &Driver::CardInfo},
        {"tap", "K", "a finger taps card K", &Driver::Tap},
        {"drag", "K TARGET [STEPS]", "a finger drags card K to col0..col7, free0..free3 or found0..found3",
         &Driver::Drag},
        {"back", "FRAMES", "hold the back key for that many frames", &Driver::Back},
        {"key", "NAME", "one press of a key of keyboard play, then a frame", &Driver::Key},
        {"device", "ORIENTATION", "turn the phone", &Driver::Device},
        {"screen", "W H", "resize the screen", &Driver::Screen},
        {"insets", "T R B L", "the safe area's insets in pixels", &Driver::Insets},
        {"now", "\"YYYY-MM-DD HH:MM:SS\"", "set the wall clock", &Driver::Now},
        {"pause", "", "send the game to the background", &Driver::Pause},
        {"resume", "", "bring the game back from the background", &Driver::Resume},
        {"service", "EVENT [ARG]", "answer for the scripted outside services", &Driver::Service},
        {"solve", "[BUDGET]", "solve the position on the table", &Driver::Solve},
        {"hint", "", "the next move of a win from the table", &Driver::Hint},
        {"deal", "N", "start classic deal N (1..1000000) as a new game", &Driver::Deal},
        {"save-progress", "PATH", "write the store as a progress file at PATH", &Driver::SaveProgress},
        {"load-progress", "PATH", "take the progress file at PATH in place of the store",
         &Driver::LoadProgress},
        {"dump", "", "the state of the game and of what is shown", &Driver::Dump},
        {"prefs", "", "the stored preferences", &Driver::Prefs},
        {"log", "", "the log lines", &Driver::LogLines},
        {"sounds", "", "the sounds played", &Driver::Sounds},
        {"help", "", "this list", &Driver::Help},
        {"quit", "", "stop", &Driver::Quit},
    };
    return COMMANDS;
}

// Runs whole frames of equal length, whatever time they really take. The observer comes last, so
// it sees each frame finished; the desktop program pumps and draws its window there. A count of 0
// does nothing.
void Driver::RunFrames(long count) {
    const double delta = 1.0 / _fps;
    for (long i = 0; i < count; ++i) {
        // Looked at before each frame, not once per call, so a change in what the game allows is
        // followed from the next frame on.
        ApplyDeviceRotation();
        _engine.Wall().AdvanceFixed(delta);
        _engine.Frame(delta);
        if (_frameObserver) _frameObserver();
    }
}

void Driver::ApplyDeviceRotation() {
    // The headless device turns its screen the way a phone does: into the device's orientation
    // when the game allows it.
    auto& screen = _engine.GetScreen();
    // Without auto-rotation the screen keeps its shape however the device is turned.
    if (!screen.autoRotation) return;
    const DeviceOrientation device = screen.deviceOrientation;
    const bool landscapeDevice =
        device == DeviceOrientation::LandscapeLeft || device == DeviceOrientation::LandscapeRight;
    const bool allowed =
        landscapeDevice ? (device == DeviceOrientation::LandscapeLeft ? screen.autorotateToLandscapeLeft
                                                                      : screen.autorotateToLandscapeRight)
                        : screen.autorotateToPortrait;
    // Face-up, face-down and upside-down leave the screen as it is. Without this return they would
    // pass for portrait below, and laying a landscape phone flat would turn its picture.
    if (device != DeviceOrientation::Portrait && !landscapeDevice) return;
    const bool screenIsLandscape = screen.width > screen.height;
    // Swaps only when shape and device disagree, so repeating it each frame is harmless: 540x960
    // becomes 960x540 once and stays. Going from one landscape to the other changes no size.
    if (allowed && screenIsLandscape != landscapeDevice) std::swap(screen.width, screen.height);
}

std::string Driver::Run(const std::vector<std::string>& words) {
    if (words.size() != 2) return Error(words[0] + " takes one number");
    long frames = 0;
    if (words[0] == "run") {
        double seconds = 0;
        // The limit is checked on the double, before lround, so the product always fits a long.
        if (!ParseNumber(words[1], seconds) || seconds < 0 || seconds * _fps > MAX_FRAMES)
            return Error("run takes seconds >= 0");
        // Rounds to the nearest frame: at 60 frames a second `run 0.12` is 7.2 and gives 7 frames.
        // The answer carries the count that was really run.
        frames = std::lround(seconds * _fps);
    } else if (!ParseCount(words[1], frames, MAX_FRAMES)) {
        return Error("frames takes a whole number >= 0");
    }
    RunFrames(frames);
    return nlohmann::json{{"t", _engine.Clock().Now()}, {"frames", frames}}.dump();
}

// Each event gets a frame of its own, so a touch and its lift never fall into the same frame.
void Driver::Input(PointerPhase phase, Vector2 point, int finger) {
    _engine.QueuePointer(phase, finger, point);
    RunFrames(1);
}

std::string Driver::Finger(const std::vector<std::string>& words) {
    long finger = 0;
    if (words.size() < 3 || !ParseCount(words[1], finger, MAX_FINGER))
        return Error("finger takes ID (0.." + std::to_string(MAX_FINGER) +
                     ") and down|move|up|cancel X Y or press NAME");
    // The rest reads as the one-finger command of the same name.
    const std::vector<std::string> rest(words.begin() + 2, words.end());
    const std::string& verb = rest[0];
    if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel")
        return Pointer(static_cast<int>(finger), rest);
    if (verb == "press") return Press(static_cast<int>(finger), rest);
    return Error("finger " + words[1] + " takes down|move|up|cancel X Y or press NAME, not " + verb);
}

// Handlers in the table take only the words, so finger 0 is filled in here and in
// FirstFingerPress.
std::string Driver::FirstFingerPointer(const std::vector<std::string>& words) {
    return Pointer(0, words);
}

std::string Driver::FirstFingerPress(const std::vector<std::string>& words) {
    return Press(0, words);
}

std::string Driver::Pointer(int finger, const std::vector<std::string>& words) {
    double x = 0;
    double y = 0;
    if (words.size() != 3 || !ParseNumber(words[1], x) || !ParseNumber(words[2], y))
        return Error(words[0] + " takes X Y in pixels");
    // Cancel is what remains after the three tests. Only Finger can bring it, and Finger lets
    // through no verb but these four; another caller must check its word first.
    const PointerPhase phase = words[0] == "down"   ? PointerPhase::Down
                               : words[0] == "move" ? PointerPhase::Move
                               : words[0] == "up"   ? PointerPhase::Up
                                                    : PointerPhase::Cancel;
    Input(phase, {static_cast<float>(x), static_cast<float>(y)}, finger);
    return Ok();
}

// Fills `error` whenever it returns nothing, and words[0] makes that message name the command that
// was typed. Both `button` and `press` come through here, so `button` reports the very point
// `press` would touch.
std::optional<Vector2> Driver::ButtonCentre(const std::vector<std::string>& words, std::string& error) const {
    if (words.size() != 2) {
        error = words[0] + " takes a button's name";
        return std::nullopt;
    }
    const Object* object = _engine.Scene().FindByName(words[1]);
    if (!object || !object->button) {
        error = "no button named " + words[1];
        return std::nullopt;
    }
    // A button that exists but is hidden, lies under a hidden parent or is disabled is refused, so
    // a script hears of it instead of tapping at nothing.
    if (!object->ActiveInHierarchy() || !object->button->interactable) {
        error = "button " + words[1] + " is not shown";
        return std::nullopt;
    }
    const Rect rect = object->WorldRect();
    return _engine.WorldToScreen({(rect.xMin + rect.xMax) / 2, (rect.yMin + rect.yMax) / 2});
}

std::string Driver::ButtonInfo(const std::vector<std::string>& words) {
    std::string error;
    const auto centre = ButtonCentre(words, error);
    if (!centre) return Error(error);
    return nlohmann::ordered_json{{"x", centre->x}, {"y", centre->y}}.dump();
}

std::string Driver::Press(int finger, const std::vector<std::string>& words) {
    std::string error;
    const auto found = ButtonCentre(words, error);
    if (!found) return Error(error);
    // A press is a tap at the button's centre, so whatever covers it takes the touch instead.
    const Vector2 centre = *found;
    // The centre was measured before the touch, so a button that moves during the first frame
    // still gets the lift at its old place.
    Input(PointerPhase::Down, centre, finger);
    Input(PointerPhase::Up, centre, finger);
    return Ok();
}

// Returns null with `error` filled when the number is out of range, when there is no table yet or
// when the deck has no such card. Tap and Drag take their point from the card before running a
// frame and do not touch the pointer afterwards, because a frame can change the table.
Card* Driver::CardByIndex(const std::string& word, std::string& error) const {
    long index = 0;
    if (!ParseCount(word, index, 51)) {
        error = "a card index is 0..51";
        return nullptr;
    }
    const MasterScript* master = MasterScript::Instance();
    Card* card = master ? master->Deck().CardAt(static_cast<int>(index)) : nullptr;
    if (!card) error = "card " + word + " is not on the table";
    return card;
}

Vector2 Driver::CardScreenPoint(const Card& card) const {
    return _engine.WorldToScreen(card.GameObject().WorldPosition().XY());
}

Vector2 Driver::GrabPoint(const Card& card) const {
    // A finger takes a card by the strip that shows above the cards lying on it.
    const Rect rect = card.GameObject().WorldRect();
    // The strip is 12 units at the card's scale, and at most half its height: at scale 0.5 the
    // finger lands 6 below the top edge, and on a card only 8 high it lands 4 below.
    const float strip = std::min(rect.Height() / 2, 12.0f * card.GameObject().WorldScale().y);
    return _engine.WorldToScreen({(rect.xMin + rect.xMax) / 2, rect.yMax - strip});
}

std::string Driver::CardInfo(const std::vector<std::string>& words) {
    std::string error;
    Card* card = words.size() == 2 ? CardByIndex(words[1], error) : nullptr;
    // With a wrong number of words CardByIndex was not called and `error` is empty, so the usage
    // text is answered instead.
    if (!card) return Error(words.size() == 2 ? error : "card takes a card index");
    // This is the card's centre, which other cards may cover; `tap` and `drag` take hold at
    // GrabPoint instead.
    const Vector2 point = CardScreenPoint(*card);
    return nlohmann::ordered_json{{"k", card->sequence},    {"x", point.x},
                                  {"y", point.y},           {"code", card->ownerDeckIndex},
                                  {"face", card->imageSeq}, {"up", card->frontVisible}}
        .dump();
}

std::string Driver::Tap(const std::vector<std::string>& words) {
    std::string error;
    Card* card = words.size() == 2 ? CardByIndex(words[1], error) : nullptr;
    if (!card) return Error(words.size() == 2 ? error : "tap takes a card index");
    const Vector2 point = GrabPoint(*card);
    Input(PointerPhase::Down, point);
    Input(PointerPhase::Up, point);
    return Ok();
}

Vector2 Driver::TableToScreen(Vector3 local) const {
    const Object& cards = *MasterScript::Instance()->Deck().MainCardsParent;
    // Pile positions are relative to the cards' parent: scaled first, then shifted. With the
    // parent at (100, 50) and scale 2, local (10, -20) becomes (120, 10).
    const Vector3 world = cards.WorldPosition() + Vector3::Scale(cards.WorldScale(), local);
    return _engine.WorldToScreen(world.XY());
}

// Needs the table to exist, since the master is used unchecked. Drag meets this by finding its
// card first, which fails when there is no master.
std::optional<Vector2> Driver::PileScreenPoint(const std::string& name) const {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    const auto indexAfter = [&](std::string_view prefix, int count) -> int {
        // The name must be the prefix and one character more: "col7" gives 7, while "col8" is past
        // the count and "free10" too long.
        if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 1) return -1;
        const int index = name.back() - '0';
        return index >= 0 && index < count ? index : -1;
    };
    if (const int i = indexAfter("col", 8); i >= 0) return TableToScreen(deck.GetDeckMaxY(i));
    if (const int i = indexAfter("free", 4); i >= 0) return TableToScreen(deck.GetFreeDeckY(i));
    if (const int i = indexAfter("found", 4); i >= 0) return TableToScreen(deck.GetObjectiveDeckY(i));
    return std::nullopt;
}

std::string Driver::Drag(const std::vector<std::string>& words) {
    if (words.size() < 3 || words.size() > 4) return Error("drag takes K TARGET [STEPS]");
    std::string error;
    Card* card = CardByIndex(words[1], error);
    if (!card) return Error(error);
    const auto target = PileScreenPoint(words[2]);
    if (!target) return Error("a drag target is col0..col7, free0..free3 or found0..found3");
    long steps = 10;
    // ParseCount accepts 0, so the lower bound is tested apart; at least one step keeps the
    // division below sound.
    if (words.size() == 4 && (!ParseCount(words[3], steps, 10000) || steps < 1))
        return Error("drag steps are 1..10000");
    const Vector2 start = GrabPoint(*card);
    Input(PointerPhase::Down, start);
    // Counts from 1 so that the last step has t = 1 and lies on the target. By default the finger
    // moves in tenths of the way, and the whole drag takes 13 frames: the touch, ten steps, one
    // more move and the lift.
    for (long s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        Input(PointerPhase::Move, start + (*target - start) * t);
    }
    // The card follows one event behind: one more event at the target brings it there.
    Input(PointerPhase::Move, *target);
    Input(PointerPhase::Up, *target);
    // Says that the gesture was made, not that the game took the move; the card's location code
    // from `card` shows where it ended up.
    return Ok();
}

std::string Driver::Back(const std::vector<std::string>& words) {
    long frames = 1;
    if (words.size() > 2 ||
        (words.size() == 2 && (!ParseCount(words[1], frames, MAX_FRAMES) || frames < 1))) {
        return Error("back takes a number of frames >= 1");
    }
    // The key stays down over all the frames and is let go after the last, with no frame run after
    // the release.
    _engine.SetBackKeyHeld(true);
    RunFrames(frames);
    _engine.SetBackKeyHeld(false);
    return Ok();
}

std::string Driver::Key(const std::vector<std::string>& words) {
    const std::optional<KeyPress> key = words.size() == 2 ? KeyPressFromName(words[1]) : std::nullopt;
    if (!key)
        return Error("key takes Left, Right, Up, Down, Tab, Shift+Tab, Enter, Space, Escape, F, U, H or N");
    // As a keyboard gives it: Escape is the back key as well, held for the frame.
    _engine.QueueKey(*key);
    if (*key == KeyPress::Escape) _engine.SetBackKeyHeld(true);
    RunFrames(1);
    if (*key == KeyPress::Escape) _engine.SetBackKeyHeld(false);
    return Ok();
}

std::string Driver::Device(const std::vector<std::string>& words) {
    const auto orientation = words.size() == 2 ? ParseOrientation(words[1]) : std::nullopt;
    if (!orientation)
        return Error(
            "device takes portrait, portrait-upside-down, landscape-left, landscape-right, face-up or "
            "face-down");
    // Only noted here; the screen itself turns in ApplyDeviceRotation, before the next frame.
    _engine.GetScreen().deviceOrientation = *orientation;
    return Ok();
}

std::string Driver::Screen(const std::vector<std::string>& words) {
    long width = 0;
    long height = 0;
    if (words.size() != 3 || !ParseCount(words[1], width, 16384) || !ParseCount(words[2], height, 16384) ||
        width < 1 || height < 1) {
        return Error("screen takes W H in pixels");
    }
    auto& screen = _engine.GetScreen();
    screen.width = static_cast<int>(width);
    screen.height = static_cast<int>(height);
    // In a window the shape decides the orientation. If the device stayed portrait after `screen
    // 960 540`, the next frame could swap the size back to 540x960.
    if (_turning == ScreenTurning::ShapeIsOrientation)
        screen.deviceOrientation = OrientationOfShape(screen.width, screen.height);
    return Ok();
}

std::string Driver::Insets(const std::vector<std::string>& words) {
    SafeInsets insets;
    if (!ParseInsets(std::vector<std::string>(words.begin() + 1, words.end()), insets))
        return Error("insets takes T R B L in pixels");
    const auto& screen = _engine.GetScreen();
    // Something must remain between opposite insets: on a screen 540 wide, 270 left and 270 right
    // are refused, 270 and 269 pass. The check uses the size the screen has now.
    if (insets.left + insets.right >= screen.width || insets.top + insets.bottom >= screen.height)
        return Error("insets leave nothing of the screen");
    _engine.GetScreen().insets = insets;
    return Ok();
}

std::string Driver::Now(const std::vector<std::string>& words) {
    LocalDateTime at;
    if (words.size() != 2 || !LocalDateTime::Parse(words[1], at))
        return Error("now takes \"YYYY-MM-DD HH:MM:SS\"");
    _engine.Wall().SetFixed(at);
    return Ok();
}

std::string Driver::Solve(const std::vector<std::string>& words) {
    const MasterScript* master = MasterScript::Instance();
    // By default as far as the game itself searches, so the verdict is the one its marker shows.
    long budget = master ? master->Hint().budget : HintScript::GAME_BUDGET;
    if (words.size() > 2 || (words.size() == 2 && (!ParseCount(words[1], budget, MAX_BUDGET) || budget < 1)))
        return Error("solve takes an optional budget of positions, 1.." + std::to_string(MAX_BUDGET));
    // A position exists only when there is a master, so past the next check `master` can be used
    // freely.
    const auto position = master ? TablePosition::Read(master->Deck()) : std::nullopt;
    if (!position) return Error("no whole deal on the table");
    Solver solver;
    const auto start = std::chrono::steady_clock::now();
    solver.Begin(*position, budget);
    // The whole search runs inside this one command. No frame passes meanwhile, so the table the
    // moves are named from is still the one that was read.
    const Verdict verdict = solver.Run();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    nlohmann::json moves = nlohmann::json::array();
    for (const SolverMove& move : solver.Solution()) {
        // Each move is written as a command line, such as "drag 17 col3", and can be given to
        // Execute as it stands.
        moves.push_back("drag " + std::to_string(CardIndexOf(master->Deck(), move.face)) + " " +
                        TargetName(move.to));
    }
    return nlohmann::ordered_json{
        {"verdict", VerdictName(verdict)}, {"positions", solver.Positions()}, {"ms", ms}, {"moves", moves}}
        .dump();
}

std::string Driver::Hint(const std::vector<std::string>& words) {
    if (words.size() != 1) return Error("hint takes nothing");
    const MasterScript* master = MasterScript::Instance();
    const auto position = master ? TablePosition::Read(master->Deck()) : std::nullopt;
    if (!position) return Error("no whole deal on the table");
    // As far as the game itself searches, so the answer is the one its Hint button gives.
    Solver solver;
    solver.Begin(*position, master->Hint().budget);
    const Verdict verdict = solver.Run();
    // A winnable position may have no move left to make; front() on that empty list would be
    // undefined, so only the verdict is answered.
    if (verdict != Verdict::winnable || solver.Solution().empty())
        return nlohmann::json{{"verdict", VerdictName(verdict)}}.dump();
    const SolverMove& move = solver.Solution().front();
    return nlohmann::ordered_json{{"card", CardIndexOf(master->Deck(), move.face)},
                                  {"target", TargetName(move.to)}}
        .dump();
}

std::string Driver::Deal(const std::vector<std::string>& words) {
    long number = 0;
    // ParseCount lets 0 through, so IsNumber has the last word on which deals exist.
    if (words.size() != 2 || !ParseCount(words[1], number, ClassicDeal::LAST) ||
        !ClassicDeal::IsNumber(number))
        return Error("deal takes a classic deal number, 1..1000000");
    GameScript* game = GameScript::Instance();
    if (!game || !game->StartClassicDeal(number)) return Error("the game is not running");
    // The answer comes one frame after the start and does not wait for the dealing to finish; a
    // script that reads the table next should run some time first.
    RunFrames(1);
    return Ok();
}

// A path with spaces or a # must stand in double quotes to arrive as one word; the same holds for
// `load-progress`.
std::string Driver::SaveProgress(const std::vector<std::string>& words) {
    if (words.size() != 2) return Error("save-progress takes the path of the file to write");
    std::string problem;
    if (!ProgressFile::Save(_engine.Store(), words[1], problem))
        return Error("could not save progress to " + words[1] + ": " + problem);
    return Ok();
}

std::string Driver::LoadProgress(const std::vector<std::string>& words) {
    if (words.size() != 2) return Error("load-progress takes the path of a progress file");
    std::string problem;
    if (!ProgressFile::Load(_engine.Store(), _engine.GetLog(), words[1], problem))
        return Error("progress not loaded from " + words[1] + ": " + problem);
    return Ok();
}

// Runs no frame and does not hold RunFrames back: frames asked for during the pause still go to
// the engine.
std::string Driver::Pause(const std::vector<std::string>&) {
    _engine.PauseApplication();
    return Ok();
}

std::string Driver::Resume(const std::vector<std::string>&) {
    _engine.ResumeApplication();
    return Ok();
}

std::string Driver::Service(const std::vector<std::string>& words) {
    return ServiceEvents::Apply(_engine, words);
}

std::string Driver::Dump(const std::vector<std::string>&) {
    return StateDump::Dump(_engine);
}

std::string Driver::Prefs(const std::vector<std::string>&) {
    return _engine.Store().ToJson();
}

std::string Driver::LogLines(const std::vector<std::string>&) {
    return nlohmann::json{{"log", _engine.GetLog().Lines()}}.dump();
}

// Lists the events the engine holds, in their order, and clears nothing, so a second call repeats
// them.
std::string Driver::Sounds(const std::vector<std::string>&) {
    nlohmann::json events = nlohmann::json::array();
    for (const SoundEvent& event : _engine.Audio().Events()) {
        events.push_back({{"t", event.time},
                          {"source", event.source},
                          {"clip", event.clip},
                          {"kind", event.kind == SoundEvent::Kind::Play ? "play" : "stop"}});
    }
    return nlohmann::json{{"sounds", events}}.dump();
}

std::string Driver::Quit(const std::vector<std::string>&) {
    // Only raises a flag. The loop that feeds the lines has to look at QuitRequested between
    // commands, and stopping the engine stays its task.
    _quit = true;
    return Ok();
}

std::string Driver::Help(const std::vector<std::string>&) {
    // The ordered kind of JSON keeps name, arguments, does in the order written; the plain kind
    // would sort the keys.
    nlohmann::ordered_json commands = nlohmann::ordered_json::array();
    for (const Command& command : Commands())
        commands.push_back(
            {{"name", command.name}, {"arguments", command.arguments}, {"does", command.does}});
    return nlohmann::ordered_json{{"commands", commands}}.dump();
}

}  // namespace velmora
