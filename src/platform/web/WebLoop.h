#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Screen.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/InputFeed.h"
#include "platform/web/WebCanvas.h"

namespace velmora {

class Engine;

/// Runs the engine in the page. The page calls in with its events and calls Tick when the
/// wait that Tick last returned is over; nothing runs in between, so a page at rest costs
/// nothing. Interactive: the page's size and shape are the screen and its orientation, fingers
/// and the back key are the player's, and a hidden page pauses the game. Scripted (for tests):
/// the driver's commands own the time, the canvas follows the engine's screen, and the page's
/// own input and size are ignored.
class WebLoop {
public:
    enum class Mode { Interactive, Scripted };

    /// `storeWebPage` is the web address a store link's package identifier is appended to.
    WebLoop(Engine& engine, ArtCallbacks art, Mode mode, std::string storeWebPage);

    /// The page is `width` x `height` canvas pixels now.
    void Resize(int width, int height);
    /// The page's safe-area insets are these, in canvas pixels (they change as the phone turns).
    void SetInsets(SafeInsets insets);
    /// Something was handed to the game between frames (an answer of the browser's): a frame soon.
    void Wake() { _pacer.Poke(); }
    void Pointer(PointerPhase phase, std::int64_t finger, float x, float y);
    void BackKey(bool down);
    /// A key of keyboard play by its name (`KeyPressFromName`); other names are let pass.
    void Key(std::string_view name);
    /// The page was hidden (the application goes to the background) or shown again.
    void SetHidden(bool hidden);
    /// Runs a frame if one is due and draws it; returns how long the page may wait before the
    /// next Tick (negative: until an event arrives).
    double Tick(double realNow);
    /// After the driver ran a command: the engine may have moved, so draw and run on. Real time
    /// keeps counting as before (a command that only looks changes nothing).
    void AfterCommand();

    /// The address the page opens for a URI the game asks for; empty for none.
    std::string WebAddressOf(const std::string& uri) const;
    static DeviceOrientation OrientationOf(int width, int height);

    const WebCanvas& Canvas() const { return _canvas; }

private:
    /// velmora_page_share's answers.
    static constexpr int PAGE_SHARED = 1;
    static constexpr int PAGE_COPIED = 2;

    void Draw();
    /// Shares, progress files and the restart after a load go through the page (a scripted
    /// page keeps them as the headless driver does).
    void HandOverToPage();

    Engine& _engine;
    Mode _mode;
    std::string _storeWebPage;
    WebCanvas _canvas;
    InputFeed _input;
    FramePacer _pacer;
};

}  // namespace velmora
