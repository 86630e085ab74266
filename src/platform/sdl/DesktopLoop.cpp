/*
 * Feeds SDL's events to an engine and puts its draw lists in a window. In Interactive mode Run
 * sleeps in WaitForEvents for as long as the pacer allows, handles what arrived, and lets
 * RunFrameIfDue step the engine and draw. Event handlers mostly leave notes for later steps: _quit
 * ends the loop, _presentPending asks for the whole screen to be shown, and a poke of the pacer
 * asks for a frame. Whether the program is away is not stored here: the engine's own paused state
 * decides both how long to wait and whether a frame may run.
 */
#include "platform/sdl/DesktopLoop.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"

namespace velmora {

namespace {

/// How often a program in the background looks whether a reminder has fallen due.
constexpr double REMINDER_CHECK_SECONDS = 1.0;

}  // namespace

DesktopLoop::DesktopLoop(SdlWindow& window, Engine& engine, ArtCallbacks art, Mode mode)
    : _window(window),
      _engine(engine),
      _mode(mode),
      _renderer(window.Renderer(), std::move(art)),
      _input(engine),
      _pacer(RealNow()) {
    _engine.SetDesktopBackKey(true);
    // Store and mail links go to the system as they are; whatever handles them there opens them.
    _engine.Uris().SetHandler([](const std::string& uri) { SDL_OpenURL(uri.c_str()); });
    // A desktop has no share sheet: a shared link goes to the clipboard.
    _engine.Sharing().SetHandler([](const std::string& text) {
        // SDL returns 0 when the clipboard took the text.
        return SDL_SetClipboardText(text.c_str()) == 0 ? ShareSheet::Outcome::Copied
                                                       : ShareSheet::Outcome::Failed;
    });
    // A loaded progress file: this loop ends and its owner starts the game again on the store.
    if (_mode == Mode::Interactive)
        _engine.Files().SetRestart([this] {
            // Only flags are set, so the loop ends at its next check and Run still reaches the
            // engine's Quit before the owner acts on the request.
            _restartRequested = true;
            _quit = true;
        });
    _engine.GetLog().Write("desktop: drawing with SDL's " + _window.RendererName() + " renderer");
    if (_mode == Mode::Interactive) SyncScreen();
    const Screen& screen = _engine.GetScreen();
    // The starting size counts as already shown, so a scripted window is first resized when the
    // script changes the screen.
    _shownWidth = screen.width;
    _shownHeight = screen.height;
}

DesktopLoop::~DesktopLoop() {
    // The restart handler captures this object and must not outlive it; the link and sharing
    // handlers capture nothing and can stay.
    _engine.Files().SetRestart(nullptr);
}

double DesktopLoop::RealNow() {
    // A steady clock never steps back, so setting the system's time cannot disturb frame pacing.
    // Only differences between its values mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DesktopLoop::SyncScreen() {
    const SdlWindow::Size size = _window.DrawableSize();
    // A window without pixels leaves the engine on its last usable screen size.
    if (size.width <= 0 || size.height <= 0) return;
    Screen& screen = _engine.GetScreen();
    screen.width = size.width;
    screen.height = size.height;
    screen.deviceOrientation = SdlWindow::OrientationOf(size);
}

void DesktopLoop::FollowEngineScreen() {
    // A script may turn or resize the screen; the window takes the new shape as best it can,
    // while drawing and screenshots keep the engine's exact size.
    const Screen& screen = _engine.GetScreen();
    // The comparison is with the size last asked for, not with the window's real one, so a desktop
    // that grants another size is not asked again at every frame.
    if (screen.width == _shownWidth && screen.height == _shownHeight) return;
    _shownWidth = screen.width;
    _shownHeight = screen.height;
    const SdlWindow::Size drawable = _window.DrawableSize();
    const SdlWindow::Size units = _window.WindowSize();
    // SDL sizes windows in units that may span several pixels: 800 units over 1600 pixels give a
    // scale of 0.5, so a screen 1200 pixels wide asks for 600 units.
    const double scale = drawable.width > 0 ? static_cast<double>(units.width) / drawable.width : 1.0;
    SDL_SetWindowSize(_window.Window(), static_cast<int>(std::lround(screen.width * scale)),
                      static_cast<int>(std::lround(screen.height * scale)));
}

SdlInput::Mapping DesktopLoop::InputMapping() const {
    const SdlWindow::Size units = _window.WindowSize();
    const Screen& screen = _engine.GetScreen();
    return {{static_cast<float>(units.width), static_cast<float>(units.height)},
            {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
}

void DesktopLoop::SetAway(bool away) {
    // Minimising can bring a focus loss as well; the second event finds the state already reached
    // and does nothing.
    if (away == _engine.Paused()) return;
    if (away) {
        // Held presses end before the pause, since their release may go to another window.
        _input.ReleaseAll();
        _engine.PauseApplication();
    } else {
        _engine.ResumeApplication();
        _pacer.Restart(RealNow());
        _pacer.Poke();
    }
    SdlAudioDevice::PauseOutput(away);
}

void DesktopLoop::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != _window.WindowId()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (_mode == Mode::Interactive) SyncScreen();
            _renderer.Invalidate();  // a new window surface holds nothing yet
            // The present is noted apart from the poke, so the whole window is shown even if the
            // next draw finds nothing changed.
            _presentPending = true;
            _pacer.Poke();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The drawn pixels are still good, so showing them again is enough and no frame is
            // asked for.
            _presentPending = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        default:
            // A script keeps its own time: the window coming and going does not pause it.
            if (_mode == Mode::Scripted) break;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetAway(true);
            } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) &&
                       !_window.Minimized()) {
                SetAway(false);
            }
            break;
    }
}

void DesktopLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            return;
        case SDL_RENDER_TARGETS_RESET:
            // Here only the contents of target textures are lost and the cached pictures stay;
            // after a device reset every texture has to be made again.
            _renderer.Invalidate();
            _pacer.Poke();
            return;
        case SDL_RENDER_DEVICE_RESET:
            _renderer.ResetTextures();
            _pacer.Poke();
            return;
        default:
            if (_mode == Mode::Interactive && _input.Handle(event, InputMapping())) _pacer.Poke();
            return;
    }
}

bool DesktopLoop::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !_quit;
}

bool DesktopLoop::Draw() {
    if (_mode == Mode::Scripted) FollowEngineScreen();
    const Screen& screen = _engine.GetScreen();
    const bool changed =
        _renderer.Draw(_engine.BuildDrawList(), _engine.Pictures(), screen.width, screen.height);
    // Showing everything includes what this draw changed, so one present serves both cases.
    if (_presentPending) {
        _renderer.PresentAll();
        _presentPending = false;
    } else if (changed) {
        _renderer.Present();
    }
    // Screenshot reads this count to learn whether anything has been drawn yet.
    if (changed) ++_framesDrawn;
    return changed;
}

bool DesktopLoop::Screenshot(Image& out) {
    if (_framesDrawn == 0) Draw();
    return _renderer.ReadPixels(out);
}

void DesktopLoop::WaitForEvents(double seconds) {
    SDL_Event event;
    // A negative time waits without limit. Others round up to whole milliseconds: 0.0042 s waits 5
    // ms, as 4 would wake the loop just before the frame is due and make it spin.
    const bool got = seconds < 0
                         ? SDL_WaitEvent(&event) == 1
                         : SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000))) == 1;
    if (!got) return;
    HandleEvent(event);
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void DesktopLoop::RunFrameIfDue() {
    const double now = RealNow();
    const FramePacer::Demand demand = FramePacer::DemandOf(_engine);
    // Without a due frame an uncovered window is still shown again, from the pixels already drawn.
    if (!_pacer.FrameDue(demand, now)) {
        if (_presentPending) {
            _renderer.PresentAll();
            _presentPending = false;
        }
        return;
    }
    // The engine steps before the draw, so the window shows this frame's state and not the one
    // before.
    _engine.Frame(_pacer.BeginFrame(demand, now));
    _input.AfterFrame();
    Draw();
}

void DesktopLoop::Run() {
    // The first frame must not wait for an event.
    _pacer.Poke();
    while (!_quit) {
        // Away, nothing runs until the window comes back, but a reminder due meanwhile is shown.
        const bool reminderPending = !_engine.Notifications().Pending().empty();
        WaitForEvents(_engine.Paused() ? (reminderPending ? REMINDER_CHECK_SECONDS : -1)
                                       : _pacer.WaitSeconds(FramePacer::DemandOf(_engine), RealNow()));
        if (_engine.Paused()) _engine.Notifications().DeliverDue();
        // Both states are tested again, because events handled during the wait may have closed the
        // window or paused the engine.
        if (!_quit && !_engine.Paused()) RunFrameIfDue();
    }
    _engine.Quit();
}

}  // namespace velmora
