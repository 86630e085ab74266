#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/FramePacer.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlInput.h"

union SDL_Event;

namespace velmora {

class Engine;
class SdlWindow;

/// Runs the engine in the window. Interactive: frames at 60 a second while the game moves or
/// the player acts, asleep in SDL's event wait otherwise; closing the window quits. Scripted:
/// whoever steps the engine calls Pump and Draw after each frame, and the window shows the
/// engine's screen (following its size) while player input is ignored.
class DesktopLoop {
public:
    enum class Mode { Interactive, Scripted };

    DesktopLoop(SdlWindow& window, Engine& engine, ArtCallbacks art, Mode mode);
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;
    /// Takes its restart back from the engine, which may outlive it.
    ~DesktopLoop();

    /// Until the window closes; then the engine quits (saving the store).
    void Run();
    /// Handles pending window events; false once the window was closed.
    bool Pump();
    /// Draws the engine's draw list and shows it; false when nothing changed.
    bool Draw();
    /// The screen as last drawn (drawing first if nothing was drawn yet).
    bool Screenshot(Image& out);

    /// Run ended for a loaded progress file: the owner starts the game again on the store.
    bool RestartRequested() const { return _restartRequested; }

private:
    void SyncScreen();
    void FollowEngineScreen();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void SetAway(bool away);
    SdlInput::Mapping InputMapping() const;
    void WaitForEvents(double seconds);
    void RunFrameIfDue();
    static double RealNow();

    SdlWindow& _window;
    Engine& _engine;
    Mode _mode;
    FrameRenderer _renderer;
    SdlInput _input;
    FramePacer _pacer;
    bool _quit = false;
    bool _restartRequested = false;
    bool _presentPending = false;
    int _shownWidth = 0;  ///< the engine screen the window was last sized for (scripted)
    int _shownHeight = 0;
    std::size_t _framesDrawn = 0;
};

}  // namespace velmora
