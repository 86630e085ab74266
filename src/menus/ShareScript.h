#pragma once

#include <string>

#include "platform/Component.h"

namespace velmora {

class Object;

/// A panel's Share button: shares the link to the deal on the table with the player's moves and
/// time, and where the text went to the clipboard a text of the panel says so for a moment.
class ShareScript : public Component {
public:
    static constexpr const char* CAPTION = "Share";
    static constexpr const char* COPIED_CAPTION = "Link copied";
    static constexpr double COPIED_SECONDS = 2.0;

    /// The game's name, as the shared text gives it.
    std::string title;
    /// The text that says "Link copied" for a moment: the button's caption where it is wide enough.
    Object* confirmTxt = nullptr;

    /// A panel shown again shows its own text again.
    void OnEnable() override;
    void ShareFn();

private:
    Routine ShowCopied();
    /// The confirming text back to what the panel shows.
    void RestoreText();

    /// What confirmTxt says while no confirmation shows; kept at the first confirmation.
    std::string _ownText;
    bool _confirming = false;
};

}  // namespace velmora
