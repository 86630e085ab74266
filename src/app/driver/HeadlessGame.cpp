/*
 * Clock and services are set up before the table scene loads, and a requested deal is asked for
 * before the first frame.
 */
#include "app/driver/HeadlessGame.h"

#include "flow/GameScript.h"
#include "platform/LocalServices.h"
#include "scene/TableScene.h"

namespace velmora {

HeadlessGame::HeadlessGame(const LaunchOptions& options)
    : _engine(options.engine), _driver(_engine, options.fps) {
    if (options.now) _engine.Wall().SetFixed(*options.now);
    // Unset and Scripted both install nothing here.
    if (options.services == ServiceKind::Local) InstallLocalServices(_engine);
    TableScene::Load(_engine);
    if (options.deal != 0) GameScript::OfTable().AskForDeal({.number = options.deal});
    _driver.RunFrames(1);
}

}  // namespace velmora
