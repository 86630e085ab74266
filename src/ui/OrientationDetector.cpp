/*
 * Follows the device's orientation, saves it, and lays the screen out again after a turn or a
 * change of size. Update compares the device with `Orient` each frame; a turn shows the hider and
 * starts a routine that sets the canvas resolution, realigns everything and takes the hider away.
 * A mere resize realigns at once, but not while that routine runs.
 */
#include "ui/OrientationDetector.h"

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

bool IsLandscape(DeviceOrientation device) {
    return device == DeviceOrientation::LandscapeLeft || device == DeviceOrientation::LandscapeRight;
}

}  // namespace

void OrientationDetector::OnEnable() {
    Orient = IsLandscape(GetEngine().GetScreen().deviceOrientation) ? PreferenceKeys::ORIENT_LANDSCAPE
                                                                    : PreferenceKeys::ORIENT_PORTRAIT;
    GetEngine().Store().SetInt(PreferenceKeys::ORIENT, Orient);
    isChanged = true;  // the first frame always lays the screen out
}

void OrientationDetector::Update() {
    DetectChange();
}

void OrientationDetector::DetectChange() {
    const DeviceOrientation device = GetEngine().GetScreen().deviceOrientation;
    if (IsLandscape(device) && Orient == PreferenceKeys::ORIENT_PORTRAIT) {
        Orient = PreferenceKeys::ORIENT_LANDSCAPE;
        isChanged = true;
    } else if (device == DeviceOrientation::Portrait && Orient == PreferenceKeys::ORIENT_LANDSCAPE) {
        // A device orientation that is neither landscape nor Portrait changes nothing, so the last
        // layout stays.
        Orient = PreferenceKeys::ORIENT_PORTRAIT;
        isChanged = true;
    }
    // Saved before any layout below, because the alignment code reads the orientation from the
    // store.
    GetEngine().Store().SetInt(PreferenceKeys::ORIENT, Orient);
    if (!isChanged) {
        // A turn in progress lays the screen out at its end, whatever size it then has.
        if (!GetEngine().Routines().IsAlive(_resolutionRoutine) && ResizedSinceLayout()) Relayout();
        return;
    }
    // Cleared here, or each frame would restart the routine and it would never get past its first
    // wait.
    isChanged = false;
    MasterScript::Instance()->Scenes().HiderVisibility(true);
    // A second turn during the first replaces its routine, so the old one can't take the hider
    // away early.
    if (_resolutionRoutine) StopRoutine(_resolutionRoutine);
    _resolutionRoutine = StartRoutine(SetCanvasResolution());
}

Routine OrientationDetector::SetCanvasResolution() {
    co_await Wait(0.1);
    Screen& screen = GetEngine().GetScreen();
    const bool landscape = Orient == 1;
    screen.autorotateToLandscapeLeft = landscape;
    screen.autorotateToLandscapeRight = landscape;
    screen.autorotateToPortrait = !landscape;
    if (canvas) canvas->SetReferenceResolution(landscape ? Vector2{1280, 720} : Vector2{720, 1280});
    screen.autoRotation = true;
    co_await Wait(0.02);
    // The new reference resolution has to be set by now, since the alignment measures the canvas
    // in its units.
    Relayout();
    co_await Wait(0.2);
    MasterScript::Instance()->Scenes().HiderVisibility(false);
}

void OrientationDetector::Relayout() {
    const Screen& screen = GetEngine().GetScreen();
    // The size is noted with each layout, or ResizedSinceLayout would stay true and realign every
    // frame.
    _laidOutWidth = screen.SafeWidth();
    _laidOutHeight = screen.SafeHeight();
    MasterScript::Instance()->RealignChilds();
}

bool OrientationDetector::ResizedSinceLayout() const {
    const Screen& screen = GetEngine().GetScreen();
    return screen.SafeWidth() != _laidOutWidth || screen.SafeHeight() != _laidOutHeight;
}

}  // namespace velmora
