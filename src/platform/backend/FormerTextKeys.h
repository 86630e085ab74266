#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/DrawList.h"

namespace velmora {

/// The cache keys a back-end made for each text object's value, at any size or tint. A text whose
/// value changes rarely shows its former value again soon: kept in a cache, a clock's seconds
/// would fill it and push out the pictures that are drawn again. So the keys of a former value are
/// handed back once the frame is drawn, to be dropped; a key that another text drew in the same
/// frame (two labels of the same value) is not handed back.
class FormerTextKeys {
public:
    /// `key` holds `text`'s value in this frame.
    void Note(const DrawItem& text, const std::string& key);
    /// After the frame of `list`: the keys of former values to drop, each once. Texts that `list`
    /// no longer shows are forgotten (their keys stay for the cache to drop by age).
    std::vector<std::string> EndFrame(const DrawList& list);

private:
    struct Made {
        std::string value;
        std::vector<std::string> keys;
    };
    std::unordered_map<ObjectId, Made> _byObject;
    std::vector<std::string> _former;        ///< of values changed in this frame
    std::unordered_set<std::string> _drawn;  ///< in this frame
};

}  // namespace velmora
