#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

/// A handle to a picture by name. The back-end resolves the name into pixels at the size the
/// picture is drawn; the game only ever compares and passes handles. id 0 is "no picture".
struct Picture {
    int id = 0;

    bool Valid() const { return id != 0; }
    friend bool operator==(Picture a, Picture b) = default;
};

/// The names of every picture the scene uses, interned as handles.
class PictureLibrary {
public:
    /// The handle of `name`, registering it on first use.
    Picture Get(std::string_view name);
    /// The name behind a handle; empty for an invalid or unknown one.
    const std::string& NameOf(Picture picture) const;

private:
    std::vector<std::string> _names{std::string()};
    std::unordered_map<std::string, int> _ids;
};

}  // namespace velmora
