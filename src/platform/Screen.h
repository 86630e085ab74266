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

/// The screen: its size in pixels, the device reading, and the rotations the game allows.
struct Screen {
    int width = 720;
    int height = 1280;
    DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    /// Set when the game last asked the system to rotate automatically to an allowed orientation.
    bool autoRotation = true;
};

}  // namespace velmora
