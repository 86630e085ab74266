#include "platform/web/WebLoop.h"

#include <optional>
#include <utility>

#include "platform/Engine.h"
#include "platform/web/PageBridge.h"

namespace velmora {

namespace {

constexpr std::string_view STORE_PREFIX = "market://details?id=";
/// New painting a frame may do before the rest waits for the next frames: well within a frame,
/// so that no task of the page grows long (a phone paints three to five times slower).
constexpr double PAINT_BUDGET_MS = 10;

}  // namespace

WebLoop::WebLoop(Engine& engine, ArtCallbacks art, Mode mode, std::string storeWebPage)
    : _engine(engine),
      _mode(mode),
      _storeWebPage(std::move(storeWebPage)),
      _canvas(std::move(art)),
      _input(engine),
      _pacer(0) {
    _pacer.Poke();  // the first frame as soon as the page can draw it
    // Scripted, every command's frame is drawn whole, as the tests read it.
    if (_mode == Mode::Interactive) _canvas.SetPaintBudget(PAINT_BUDGET_MS);
    _engine.SetDesktopBackKey(true);
    _engine.Uris().SetHandler([this](const std::string& uri) {
        const std::string address = WebAddressOf(uri);
        if (address.empty()) {
            _engine.GetLog().Write("web: no web address for " + uri);
            return;
        }
        velmora_page_open(address.c_str());
    });
    if (_mode == Mode::Interactive) HandOverToPage();
}

void WebLoop::HandOverToPage() {
    _engine.Sharing().SetHandler([](const std::string& text) {
        switch (velmora_page_share(text.c_str())) {
            case PAGE_SHARED:
                return ShareSheet::Outcome::Shared;
            case PAGE_COPIED:
                return ShareSheet::Outcome::Copied;
            default:
                return ShareSheet::Outcome::Failed;
        }
    });
    _engine.Files().SetHandlers(
        [](const std::string& name, const std::string& text) {
            velmora_page_download(name.c_str(), text.c_str());
            return true;
        },
        [] { velmora_page_pick_file(); });
    _engine.Files().SetRestart([] { velmora_page_reload(); });
}

DeviceOrientation WebLoop::OrientationOf(int width, int height) {
    return height >= width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

std::string WebLoop::WebAddressOf(const std::string& uri) const {
    // A store link has no handler in a browser: its web page stands for it.
    if (uri.rfind(STORE_PREFIX, 0) == 0) {
        return _storeWebPage.empty() ? std::string() : _storeWebPage + uri.substr(STORE_PREFIX.size());
    }
    return uri;
}

void WebLoop::Resize(int width, int height) {
    if (_mode == Mode::Scripted || width <= 0 || height <= 0) return;
    Screen& screen = _engine.GetScreen();
    screen.width = width;
    screen.height = height;
    screen.deviceOrientation = OrientationOf(width, height);
    _pacer.Poke();
}

void WebLoop::SetInsets(SafeInsets insets) {
    // Scripted, the driver's `insets` command owns them, as `screen` owns the size.
    if (_mode == Mode::Scripted || insets == _engine.GetScreen().insets) return;
    _engine.GetScreen().insets = insets;
    _pacer.Poke();
}

void WebLoop::Pointer(PointerPhase phase, std::int64_t finger, float x, float y) {
    if (_mode == Mode::Scripted || _engine.Paused()) return;
    if (_input.Pointer(phase, finger, {x, y})) _pacer.Poke();
}

void WebLoop::BackKey(bool down) {
    if (_mode == Mode::Scripted || _engine.Paused()) return;
    if (_input.Key(down, false)) _pacer.Poke();
}

void WebLoop::Key(std::string_view name) {
    if (_mode == Mode::Scripted || _engine.Paused()) return;
    const std::optional<KeyPress> key = KeyPressFromName(name);
    if (!key) return;  // a key the game does not play by
    if (_input.Press(*key)) _pacer.Poke();
}

void WebLoop::SetHidden(bool hidden) {
    if (_mode == Mode::Scripted || hidden == _engine.Paused()) return;
    if (hidden) {
        _input.ReleaseAll();
        _engine.PauseApplication();
        return;
    }
    _engine.ResumeApplication();
    _pacer.Poke();
}

double WebLoop::Tick(double realNow) {
    if (_mode == Mode::Scripted || _engine.Paused()) return -1;
    const FramePacer::Demand demand = FramePacer::DemandOf(_engine);
    if (_pacer.FrameDue(demand, realNow)) {
        _engine.Frame(_pacer.BeginFrame(demand, realNow));
        _input.AfterFrame();
        Draw();
    }
    return _pacer.WaitSeconds(FramePacer::DemandOf(_engine), realNow);
}

void WebLoop::AfterCommand() {
    _pacer.Poke();
    Draw();
}

void WebLoop::Draw() {
    const Screen& screen = _engine.GetScreen();
    _canvas.Draw(_engine.BuildDrawList(), _engine.Pictures(), screen.width, screen.height);
    if (_canvas.HasLateWork()) _pacer.Poke();
}

}  // namespace velmora
