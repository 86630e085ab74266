/*
 * Drives the game one frame at a time and ties input, scene, routines, tweens, audio and the
 * preference store to one clock. Input is only queued when it arrives; the next frame hands it to
 * the scene before starts, updates, routines and tweens run, in that order. Pausing makes frames
 * do nothing until the application resumes. Screen conversions, control scaling and the draw list
 * all measure against the safe area, so layout and hit points agree.
 */
#include "platform/Engine.h"

#include <cmath>
#include <string>

#include "platform/Component.h"
#include "platform/ScriptedAdvertisingSdk.h"
#include "platform/ScriptedGamesService.h"

namespace velmora {

namespace {

// Only a failed write or rename counts; other results are not logged as failures by the callers.
bool SaveFailed(StoreResult result) {
    return result == StoreResult::WriteFailed || result == StoreResult::RenameFailed;
}

}  // namespace

// The tween manager is built from the dereferenced scene, so the scene member has to be
// initialised before it.
Engine::Engine(const EngineConfig& config)
    : _store(_log),
      _audio(std::make_unique<AudioDevice>(_clock)),
      _ads(std::make_unique<ScriptedAdvertisingSdk>()),
      _games(std::make_unique<ScriptedGamesService>()),
      _notifications(std::make_unique<NotificationScheduler>(_wall)),
      _screen(config.screen),
      _platform(config.platform),
      _scene(std::make_unique<SceneTree>(*this)),
      _tweens(std::make_unique<TweenManager>(*_scene)),
      _pointer(*this) {
    _log.SetEcho(config.logToStderr);
    if (!config.storePath.empty()) _store.Open(config.storePath);
    // Gives the root its size before the first frame.
    FitCanvas();
}

Engine::~Engine() {
    // The scene goes before the scheduler, so that no routine frame outlives the scheduler and
    // the scene can stop its components' routines on the way out.
    _tweens.reset();
    _scene.reset();
}

// A negative or non-finite time still runs a full frame: -0.5 is logged and becomes 0, so input is
// delivered while the clock stands still.
void Engine::Frame(double deltaSeconds) {
    if (_paused) return;
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) {
        _log.Write("Frame: ignored a bad frame time " + std::to_string(deltaSeconds));
        deltaSeconds = 0;
    }
    _clock.Advance(deltaSeconds);
    // Refitted before input is delivered, so handlers meet a root that matches the current screen.
    FitCanvas();
    const double now = _clock.Now();
    _pointer.Deliver();
    DeliverKeys();
    _scene->RunStarts();
    _mainThread.RunPending();
    _scene->RunUpdates();
    _routines.ResumeDue(now);
    _tweens->Advance(now);
    _routines.ResumeEndOfFrame();
    // Destroys wait until the callbacks above are done, so an object marked during the frame stays
    // in the tree until here.
    _scene->ApplyDestroys();
    _store.FlushIfDue(now);
}

void Engine::DeliverKeys() {
    // Taken out first: a handler may queue nothing, but it may open a panel that listens too.
    const std::vector<KeyPress> keys = std::move(_keys);
    // A key queued by a handler lands in the emptied list and waits for the next frame.
    _keys.clear();
    for (KeyPress key : keys) _scene->BroadcastKey(key);
}

// Components hear of the pause before the save, so what they store in response is included. A
// failed save is logged and the pause goes ahead.
void Engine::PauseApplication() {
    if (_paused) return;
    _scene->BroadcastApplicationPause(true);
    if (SaveFailed(_store.Save())) _log.Write("PauseApplication: the preference store could not be saved");
    _paused = true;
}

void Engine::ResumeApplication() {
    if (!_paused) return;
    _paused = false;
    _scene->BroadcastApplicationPause(false);
}

void Engine::Quit() {
    if (SaveFailed(_store.Save())) _log.Write("Quit: the preference store could not be saved");
}

void Engine::QueuePointer(PointerPhase phase, int pointerId, Vector2 screenPixels) {
    _pointer.Queue(phase, pointerId, screenPixels);
}

// The world origin is the centre of the safe area: with a left inset of 40 and a safe width of
// 720, screen x 400 becomes 360, which is world x 0.
Vector2 Engine::ScreenToWorld(Vector2 screenPixels) const {
    const Vector2 inSafeArea{screenPixels.x - static_cast<float>(_screen.insets.left),
                             screenPixels.y - static_cast<float>(_screen.insets.top)};
    return _canvas.ScreenToWorld(inSafeArea, _screen.SafeWidth(), _screen.SafeHeight());
}

Vector2 Engine::WorldToScreen(Vector2 world) const {
    const Vector2 inSafeArea = _canvas.WorldToScreen(world, _screen.SafeWidth(), _screen.SafeHeight());
    return {inSafeArea.x + static_cast<float>(_screen.insets.left),
            inSafeArea.y + static_cast<float>(_screen.insets.top)};
}

float Engine::ThumbScale() const {
    // The phone's short side as it is held: a landscape canvas's height, a portrait one's width.
    const bool landscape = _canvas.ReferenceResolution().x > _canvas.ReferenceResolution().y;
    return _canvas.ThumbScale(_screen.SafeWidth(), _screen.SafeHeight(),
                              landscape ? _screen.height : _screen.width);
}

float Engine::UnitPixels() const {
    return _canvas.UnitPixels(_screen.SafeWidth(), _screen.SafeHeight());
}

// The rectangle supplies only the depth; x and y come from the canvas alone.
Vector3 Engine::ScreenPointToWorldPointInRectangle(const Object& rect, Vector2 screenPixels) const {
    const Vector2 point = ScreenToWorld(screenPixels);
    return {point.x, point.y, rect.WorldPosition().z};
}

void Engine::FitCanvas() {
    _scene->Root().sizeDelta = _canvas.SizeInUnits(_screen.SafeWidth(), _screen.SafeHeight());
}

// A tween started during an update is first advanced in the same frame, with no time elapsed.
void Engine::DOLocalMove(Object& object, Vector3 target, double duration) {
    _tweens->Start(object.Id(), TweenProperty::LocalPosition, target, duration, _clock.Now());
}

void Engine::DOScale(Object& object, Vector3 target, double duration) {
    _tweens->Start(object.Id(), TweenProperty::LocalScale, target, duration, _clock.Now());
}

DrawList Engine::BuildDrawList() const {
    DrawList list;
    AppendDrawItems(_scene->Root(), list);
    return list;
}

// Waiting routines do not count here, nor do unsaved preferences.
bool Engine::Animating() const {
    return _tweens->Count() > 0 || _pointer.HasPending() || !_keys.empty() || !_mainThread.Empty();
}

// Parents come before children and an object's image before its text, so later items lie on top.
// An inactive or dying object hides its whole subtree.
void Engine::AppendDrawItems(const Object& object, DrawList& out) const {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    const float unit = UnitPixels();
    const Rect world = object.WorldRect();
    // World y points up and pixel y down, so the top edge is yMax.
    const Vector2 topLeft = WorldToScreen({world.xMin, world.yMax});
    const PixelRect rect{topLeft.x, topLeft.y, world.Width() * unit, world.Height() * unit};
    if (object.image && object.image->picture.Valid() && object.image->color.a > 0) {
        out.push_back({.kind = DrawItem::Kind::Image,
                       .object = object.Id(),
                       .rect = rect,
                       .picture = object.image->picture,
                       .color = object.image->color});
    }
    // Glyph height follows scale and screen: size 40 at world scale 0.5 and 2 pixels a unit gives
    // 40 pixels.
    if (object.text && !object.text->value.empty()) {
        out.push_back({.kind = DrawItem::Kind::Text,
                       .object = object.Id(),
                       .rect = rect,
                       .color = object.text->color,
                       .text = *object.text,
                       .textPixelSize = object.text->fontSize * object.WorldScale().y * unit});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AppendDrawItems(*object.Child(i), out);
}

}  // namespace velmora
