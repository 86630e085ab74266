#pragma once

#include <future>
#include <string>
#include <unordered_set>

#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/Picture.h"
#include "platform/backend/ArtCallbacks.h"

namespace velmora {

class TextureCache;

/// Paints ahead, on a thread of its own, the picture that fills the screen (a table's
/// background, a cover) at the size it takes when the phone turns: width and height swapped.
/// The first frame of a turn then finds it made, instead of painting and uploading a whole
/// screen of pixels. It works only in frames that painted nothing else, one picture at a time,
/// and paints each once for a screen size.
class TurnWarmer {
public:
    explicit TurnWarmer(const ArtCallbacks& art) : _art(art) {}

    /// After a Draw of `list` on a width x height screen that painted nothing (`idle`): hands a
    /// finished picture to `cache`, or starts painting the turned size of the list's first
    /// untinted picture over the whole screen when the cache lacks it.
    void AfterDraw(const DrawList& list, const PictureLibrary& pictures, int width, int height,
                   TextureCache& cache, bool idle);

    /// The picture under cache key `key` if it is the one being painted, waiting for it if need
    /// be; false for any other key.
    bool Take(const std::string& key, Image& out);

private:
    void Start(const DrawList& list, const PictureLibrary& pictures, int width, int height,
               const TextureCache& cache);

    const ArtCallbacks& _art;
    int _width = 0;
    int _height = 0;
    std::unordered_set<std::string> _started;  ///< for this screen size
    std::string _key;                          ///< the cache key of the picture being painted
    std::future<Image> _painting;
};

}  // namespace velmora
