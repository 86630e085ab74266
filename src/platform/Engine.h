#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdvertisingSdk.h"
#include "platform/AudioDevice.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/FileExchange.h"
#include "platform/GameClock.h"
#include "platform/GamesService.h"
#include "platform/KeyPress.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/NotificationScheduler.h"
#include "platform/Picture.h"
#include "platform/PointerRouter.h"
#include "platform/PreferenceStore.h"
#include "platform/RandomGenerator.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneTree.h"
#include "platform/Screen.h"
#include "platform/ShareSheet.h"
#include "platform/TweenManager.h"
#include "platform/UriOpener.h"
#include "platform/WallClock.h"

namespace velmora {

/// How an engine starts: the platform's inputs.
struct EngineConfig {
    Screen screen{};
    PlatformKind platform = PlatformKind::Android;
    std::string storePath{};  ///< empty: the store lives in memory only
    bool logToStderr = false;
};

/// The engine: the scene and every platform service, stepped one frame at a time.
/// One frame (Frame(dt)): the clock advances by dt, then
///   1. queued input is delivered (pointer events, then key presses to every active component);
///   2. Start of components enabled since the last frame;
///   3. Update of every active component;
///   4. timed routines whose wait is over resume;
///   5. tweens advance;
///   6. routines waiting for the end of the frame resume;
///   7. deferred destroys are applied;
///   8. the store is flushed when a change is about a second old.
/// Drawing is the back-end's: it reads BuildDrawList() after a frame.
class Engine {
public:
    explicit Engine(const EngineConfig& config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    SceneTree& Scene() { return *_scene; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }
    GameClock& Clock() { return _clock; }
    const GameClock& Clock() const { return _clock; }
    WallClock& Wall() { return _wall; }
    PreferenceStore& Store() { return _store; }
    RandomGenerator& Random() { return _random; }
    Log& GetLog() { return _log; }
    PictureLibrary& Pictures() { return _pictures; }
    AudioDevice& Audio() { return *_audio; }
    /// Replaces the audio back-end (the desktop program's mixer); the recorder is the default.
    void SetAudioDevice(std::unique_ptr<AudioDevice> device) { _audio = std::move(device); }
    UriOpener& Uris() { return _uris; }
    /// The system's sharing of a deal's link (a share sheet or the clipboard).
    ShareSheet& Sharing() { return _sharing; }
    /// Files handed to and taken from the player (progress files).
    FileExchange& Files() { return _files; }
    /// Actions for the main thread, run in the next frame before the components' Update.
    MainThreadQueue& MainThread() { return _mainThread; }
    /// The outside services. Each starts as its scripted version (tests and the driver answer
    /// for it); a back-end installs the version its players use.
    AdvertisingSdk& Ads() { return *_ads; }
    void SetAdvertisingSdk(std::unique_ptr<AdvertisingSdk> sdk) { _ads = std::move(sdk); }
    GamesService& Games() { return *_games; }
    void SetGamesService(std::unique_ptr<GamesService> service) { _games = std::move(service); }
    NotificationScheduler& Notifications() { return *_notifications; }
    void SetNotificationScheduler(std::unique_ptr<NotificationScheduler> scheduler) {
        _notifications = std::move(scheduler);
    }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    Canvas& GetCanvas() { return _canvas; }
    const Canvas& GetCanvas() const { return _canvas; }
    PlatformKind Platform() const { return _platform; }
    /// Android has a back key; a desktop build has one only when it maps a key to it (Escape).
    bool HasBackKey() const { return _platform == PlatformKind::Android || _desktopBackKey; }
    void SetDesktopBackKey(bool mapped) { _desktopBackKey = mapped; }
    /// The system's own wish for less motion (a browser's prefers-reduced-motion), which stands
    /// for the player's until they choose on the settings panel.
    bool SystemPrefersLessMotion() const { return _systemPrefersLessMotion; }
    void SetSystemPrefersLessMotion(bool prefers) { _systemPrefersLessMotion = prefers; }

    /// Runs one frame after advancing the game clock by `deltaSeconds`. Ignored while paused.
    void Frame(double deltaSeconds);
    /// The application goes to the background: components hear OnApplicationPause(true), the
    /// store is saved, and no frame runs until ResumeApplication.
    void PauseApplication();
    void ResumeApplication();
    bool Paused() const { return _paused; }
    /// Saves the store; the owner calls it before the engine goes away.
    void Quit();

    // Input, queued and delivered at the start of the next frame.
    void QueuePointer(PointerPhase phase, int pointerId, Vector2 screenPixels);
    void QueueKey(KeyPress key) { _keys.push_back(key); }
    void SetBackKeyHeld(bool held) {
        _backKeyHeld = held;
        _backKeySwallowed = false;
    }
    /// The back key (Escape) is held down in this frame, and no key handler took this press.
    bool BackKeyHeld() const { return _backKeyHeld && !_backKeySwallowed; }
    /// A key handler used this press of Escape for itself (a taken card put back): the back key
    /// stays quiet until it is let go.
    void SwallowBackKeyPress() { _backKeySwallowed = _backKeyHeld; }
    Vector2 PointerScreenPosition() const { return _pointer.PrimaryPosition(); }
    /// Counts pointer downs as they are delivered, wherever they land.
    long PointerDownCount() const { return _pointer.DownCount(); }
    Object* HitTest(Vector2 screenPixels) const { return _pointer.HitTest(screenPixels); }

    // Geometry between screen pixels (y down, from the screen's top-left corner) and world canvas
    // units (y up, origin at the centre of the safe area). The canvas is the safe area, the screen
    // inside its insets: the whole game lays itself out there, and only what is meant to fill the
    // screen reaches past it (`ScreenFillScript`).
    Vector2 ScreenToWorld(Vector2 screenPixels) const;
    Vector2 WorldToScreen(Vector2 world) const;
    /// Screen pixels per canvas unit.
    float UnitPixels() const;
    /// The canvas's `ThumbScale` for the safe area: what the controls are scaled by so that a
    /// squarer safe area does not shrink them under a finger.
    float ThumbScale() const;
    /// The world point under a screen point on the plane of `rect`; z is the rectangle's world z.
    /// On this screen-space canvas every screen point has one.
    Vector3 ScreenPointToWorldPointInRectangle(const Object& rect, Vector2 screenPixels) const;
    /// Resizes the root to the canvas size for the current screen (each frame does it too).
    void FitCanvas();

    // Tweens of one object, on the game clock.
    void DOLocalMove(Object& object, Vector3 target, double duration);
    void DOScale(Object& object, Vector3 target, double duration);

    /// Everything to draw now, in drawing order, in screen pixels.
    DrawList BuildDrawList() const;
    /// True while something moves without input: a tween runs, or input or a main-thread action
    /// waits for delivery.
    bool Animating() const;
    /// The game time at which the next timed routine wakes, or negative when none waits.
    double NextWakeTime() const { return _routines.NextDueTime(); }

private:
    void AppendDrawItems(const Object& object, DrawList& out) const;
    void DeliverKeys();

    GameClock _clock;
    WallClock _wall;
    Log _log;
    PreferenceStore _store;
    RandomGenerator _random;
    PictureLibrary _pictures;
    std::unique_ptr<AudioDevice> _audio;
    UriOpener _uris;
    ShareSheet _sharing;
    FileExchange _files;
    MainThreadQueue _mainThread;
    std::unique_ptr<AdvertisingSdk> _ads;
    std::unique_ptr<GamesService> _games;
    std::unique_ptr<NotificationScheduler> _notifications;
    Screen _screen;
    Canvas _canvas;
    PlatformKind _platform;
    RoutineScheduler _routines;
    std::unique_ptr<SceneTree> _scene;
    std::unique_ptr<TweenManager> _tweens;
    PointerRouter _pointer;
    bool _paused = false;
    std::vector<KeyPress> _keys;
    bool _backKeyHeld = false;
    bool _backKeySwallowed = false;
    bool _desktopBackKey = false;
    bool _systemPrefersLessMotion = false;
};

}  // namespace velmora
