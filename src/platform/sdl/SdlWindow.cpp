#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string_view>

namespace velmora {

namespace {

/// Whether the renderer's OpenGL is rasterised on the processor (Mesa's llvmpipe and softpipe,
/// SwiftShader): then it only adds work to what SDL's own software renderer does.
bool OpenGlInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return false;
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const char* rasteriser : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (text.find(rasteriser) != std::string_view::npos) return true;
    }
    return false;
}

/// Whether the machine may have a graphics device for OpenGL to run on. On Linux without a
/// render node (or NVIDIA's own device) Mesa can only rasterise on the processor, and finding
/// that out by opening an OpenGL renderer loads its rasteriser: some 70 MB at start, for a
/// renderer then thrown away.
bool MayHaveGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

/// The accelerated renderer first, unless its OpenGL runs on the processor; the software one
/// works everywhere SDL has a window, and draws into the window's surface box by box. A
/// renderer named in SDL_RENDER_DRIVER is kept whatever it is.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    constexpr Uint32 ACCELERATED =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (named || MayHaveGraphicsDevice()) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, ACCELERATED)) {
            if (named || !OpenGlInSoftware(renderer)) return renderer;
            SDL_DestroyRenderer(renderer);
        }
    }
    // The window's surface of its own (shared memory on X11), not one SDL would show through
    // an OpenGL texture: only then is showing a few boxes cheaper than showing the screen.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

/// A driver SDL falls back to when it finds no screen: a window there is never seen.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error) {
    // A click that focuses the window is also a touch on the table.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The hint falls back to the environment variable, so either way of naming the driver counts.
    if (ShowsNothing(driver) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        error = std::string("only SDL's ") + driver + " video driver could start, which shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? CreateRenderer(window) : nullptr;
    if (!renderer || !SDL_RenderTargetSupported(renderer)) {
        error = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last subsystem out frees what SDL keeps besides (hints, the event queue).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

unsigned SdlWindow::WindowId() const {
    return SDL_GetWindowID(_window);
}

SdlWindow::Size SdlWindow::DrawableSize() const {
    Size size;
    if (SDL_GetRendererOutputSize(_renderer, &size.width, &size.height) != 0)
        SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

SdlWindow::Size SdlWindow::WindowSize() const {
    Size size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

bool SdlWindow::Minimized() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

DeviceOrientation SdlWindow::OrientationOf(Size size) {
    return OrientationOfShape(size.width, size.height);
}

std::string SdlWindow::PreferenceFolder(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace velmora
