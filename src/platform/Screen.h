#pragma once

namespace velmora {

/// The device's physical orientation, as the motion sensors report it.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

/// The orientation a screen of this shape stands for where the shape is the orientation (a
/// desktop window): taller than wide is portrait, anything else a phone on its left side.
inline DeviceOrientation OrientationOfShape(int width, int height) {
    return height > width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

/// Where the game runs; only Android (and the desktop builds that stand in for it with a back
/// key) acts on the back key.
enum class PlatformKind { Android, Desktop };

/// The strips along the screen's edges that the system's own furniture covers (a notch, rounded
/// corners, a home bar), in pixels. The background fills them; nothing to touch or read goes there.
struct SafeInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

/// The screen: its size in pixels, the device reading, and the rotations the game allows.
struct Screen {
    int width = 720;
    int height = 1280;
    DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
    SafeInsets insets{};
    bool autorotateToPortrait = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    /// Set when the game last asked the system to rotate automatically to an allowed orientation.
    bool autoRotation = true;

    /// The part of the screen inside the insets, where the game lays itself out; at least a pixel
    /// each way, whatever the insets say.
    int SafeWidth() const { return SafeSpan(width, insets.left + insets.right); }
    int SafeHeight() const { return SafeSpan(height, insets.top + insets.bottom); }

private:
    static int SafeSpan(int whole, int covered) { return whole - covered >= 1 ? whole - covered : 1; }
};

}  // namespace velmora
