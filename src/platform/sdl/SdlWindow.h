#pragma once

#include <memory>
#include <string>

#include "platform/Screen.h"

struct SDL_Renderer;
struct SDL_Window;

namespace velmora {

/// SDL's video and the game's one window with its renderer. The window may be resized; its
/// drawable size in pixels is the game's screen, and its shape is the device's orientation.
class SdlWindow {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    /// Starts SDL video and opens the window (`width` x `height` in window units, sharp on
    /// high-density screens); null with the reason in `error` when there is no display. SDL's
    /// offscreen and dummy drivers show nothing, so they count as no display unless they were
    /// asked for by name (SDL_VIDEODRIVER or the video driver hint).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    unsigned WindowId() const;
    /// The size in pixels the renderer draws (larger than WindowSize on high-density screens).
    Size DrawableSize() const;
    /// The size in window units, the units of mouse events.
    Size WindowSize() const;
    bool Minimized() const;
    /// The window's shape is the orientation (OrientationOfShape).
    static DeviceOrientation OrientationOf(Size size);
    /// The user's folder for the game's files (created if missing, ending in a slash); empty
    /// when the system has none. Needs no window.
    static std::string PreferenceFolder(const char* organisation, const char* application);
    /// The renderer's name, for the log.
    std::string RendererName() const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}

    SDL_Window* _window;
    SDL_Renderer* _renderer;
};

}  // namespace velmora
