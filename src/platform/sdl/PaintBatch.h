#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/LayerBaker.h"

namespace velmora {

/// The pictures, texts and baked stacks a frame is about to draw and has not made yet, each
/// under the key its texture is cached by. Painting them all at once lets them be painted side
/// by side on the processor's cores (ParallelWork): a screen that needs many at once, as after
/// a turn of the phone, which shows every card at a new size and in new faces, waits for the
/// slowest core's share rather than for all of them. A stack's layers are painted once for the
/// batch, however many stacks share them, and so is what lies under a stack's last layer (a
/// table's cards share their shadow and base, and differ in their faces).
class PaintBatch {
public:
    explicit PaintBatch(const ArtCallbacks& art) : _art(art) {}

    /// The cache's name for a picture at that size, with `tint` baked in when given.
    static std::string PictureKey(const std::string& name, int width, int height, const Color* tint);
    /// The cache's name for a text at that size, with its colour baked in when `baked`.
    static std::string TextKey(const DrawItem& text, int width, int height, bool baked);
    static std::string TintSuffix(const Color& tint);

    /// Adds picture `name` at width x height, multiplied by `tint` when given, under its key.
    void AddPicture(const std::string& name, int width, int height, const Color* tint);
    /// Adds text item `text`, painted white into width x height, then in its colour when
    /// `baked`, under its key. The item must outlive PaintAll.
    void AddText(const DrawItem& text, int width, int height, bool baked);
    /// Adds the stack of `layers` baked into a width x height image, under `key`.
    void AddStack(const std::string& key, std::vector<LayerBaker::Layer> layers, int width, int height);
    bool Has(const std::string& key) const { return _byKey.contains(key); }
    bool Empty() const { return _jobs.empty(); }

    /// Paints everything added: the pictures and texts, then the stacks from their layers.
    /// Returns how many pictures and texts the art painted.
    std::size_t PaintAll();
    /// Calls `take(key, image)` for every picture, text and stack added (a stack's layers only
    /// when added themselves); an image the art refused is empty. The batch lets go of each
    /// image once taken, and of its layers' before the first, so a screen of new pictures is
    /// never held twice over, as images and as the textures made of them; a second call takes
    /// empty images.
    void HandOver(const std::function<void(const std::string& key, const Image& image)>& take);

    /// The pixels SDL's colour and alpha modulation would give.
    static void Multiply(Image& image, const Color& tint);

private:
    enum class Kind { Picture, Text, Stack };
    struct Job {
        Kind kind = Kind::Picture;
        std::string key;
        std::string name;                       ///< Picture
        const DrawItem* text = nullptr;         ///< Text
        std::optional<Color> tint;              ///< Picture, Text: baked into the image
        std::vector<LayerBaker::Layer> layers;  ///< Stack
        std::string under;  ///< Stack: the key of the stack of all its layers but the last, if any
        int width = 0;
        int height = 0;
        bool made = false;  ///< asked for in itself, not only as a layer
        Image image;
    };

    Job& Add(Kind kind, const std::string& key, int width, int height, bool made);
    void Paint(Job& job) const;
    void Bake(Job& job) const;

    const ArtCallbacks& _art;
    std::vector<Job> _jobs;
    std::unordered_map<std::string, std::size_t> _byKey;
};

}  // namespace velmora
