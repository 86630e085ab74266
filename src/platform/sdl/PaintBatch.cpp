/*
 * Gathers the images a frame needs as jobs under string keys, paints them in waves across threads
 * and passes them to a callback. The Add methods merge equal keys, so a layer shared by several
 * stacks is painted once. PaintAll fills the images, and HandOver passes on those asked for in
 * themselves and empties every job. Adding must be over before PaintAll runs, since it works
 * through pointers into the job list.
 */
#include "platform/sdl/PaintBatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/ParallelWork.h"

namespace velmora {

namespace {

// Clamps first, so a value outside 0..1 cannot wrap round in the byte, then rounds to the nearest:
// 0.5 gives 127.5 and so 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::string SizeOf(int width, int height) {
    return std::to_string(width) + 'x' + std::to_string(height);
}

}  // namespace

std::string PaintBatch::PictureKey(const std::string& name, int width, int height, const Color* tint) {
    return name + '|' + SizeOf(width, height) + (tint ? TintSuffix(*tint) : std::string());
}

// The pixel size counts in sixteenths, so 12 and 12.02 both give 192 and share an image. Unless
// baked, the colour stays out, and texts differing only in colour share one too.
std::string PaintBatch::TextKey(const DrawItem& text, int width, int height, bool baked) {
    const TextData& data = text.text;
    return "text|" + std::to_string(static_cast<int>(data.align)) +
           std::to_string(static_cast<int>(data.weight)) + '|' +
           std::to_string(std::lround(text.textPixelSize * 16)) + '|' + SizeOf(width, height) + '|' +
           data.value + (baked ? TintSuffix(text.color) : std::string());
}

// Uses the same bytes as Multiply, so tints that share a key also give the same pixels.
std::string PaintBatch::TintSuffix(const Color& tint) {
    return "|tint" + std::to_string(Channel(tint.r)) + ',' + std::to_string(Channel(tint.g)) + ',' +
           std::to_string(Channel(tint.b)) + ',' + std::to_string(Channel(tint.a));
}

// Returns the job under the key, making it on first use; for a known key the kind and size given
// are ignored. The reference holds only until the next Add, which may move the jobs.
PaintBatch::Job& PaintBatch::Add(Kind kind, const std::string& key, int width, int height, bool made) {
    const auto [entry, fresh] = _byKey.try_emplace(key, _jobs.size());
    if (fresh) {
        Job& job = _jobs.emplace_back();
        job.kind = kind;
        job.key = key;
        job.width = width;
        job.height = height;
    }
    Job& job = _jobs[entry->second];
    job.made = job.made || made;
    return job;
}

void PaintBatch::AddPicture(const std::string& name, int width, int height, const Color* tint) {
    Job& job = Add(Kind::Picture, PictureKey(name, width, height, tint), width, height, true);
    job.name = name;
    if (tint) job.tint = *tint;
}

void PaintBatch::AddText(const DrawItem& text, int width, int height, bool baked) {
    Job& job = Add(Kind::Text, TextKey(text, width, height, baked), width, height, true);
    job.text = &text;
    if (baked) job.tint = text.color;
}

void PaintBatch::AddStack(const std::string& key, std::vector<LayerBaker::Layer> layers, int width,
                          int height) {
    for (const LayerBaker::Layer& layer : layers) {
        Job& picture =
            Add(Kind::Picture, PictureKey(layer.picture, layer.box.width, layer.box.height, nullptr),
                layer.box.width, layer.box.height, false);
        picture.name = layer.picture;
    }
    std::string under;
    // Of layers A, B and C, A and B become a stack of their own, which stacks with another top can
    // share. With two layers the lower part is a single picture, so nothing would be gained.
    if (layers.size() > 2) {
        std::vector<LayerBaker::Layer> lower(layers.begin(), layers.end() - 1);
        under = LayerBaker::Key(lower) + '|' + SizeOf(width, height);
        Add(Kind::Stack, under, width, height, false).layers = std::move(lower);
    }
    Job& stack = Add(Kind::Stack, key, width, height, true);
    stack.layers = std::move(layers);
    stack.under = std::move(under);
}

std::size_t PaintBatch::PaintAll() {
    // The pictures, then the stacks with nothing baked under them, then the stacks on those.
    std::vector<Job*> paints;
    std::vector<Job*> bakes;
    std::vector<Job*> bakesOnTop;
    for (Job& job : _jobs) {
        if (job.kind != Kind::Stack) {
            paints.push_back(&job);
        } else {
            (job.under.empty() ? bakes : bakesOnTop).push_back(&job);
        }
    }
    // Each ForEach returns only when its calls are done, so every wave can read the images
    // finished by the one before.
    ParallelWork::ForEach(paints.size(), [&](std::size_t i) { Paint(*paints[i]); });
    ParallelWork::ForEach(bakes.size(), [&](std::size_t i) { Bake(*bakes[i]); });
    ParallelWork::ForEach(bakesOnTop.size(), [&](std::size_t i) { Bake(*bakesOnTop[i]); });
    return paints.size();
}

void PaintBatch::Paint(Job& job) const {
    if (job.kind == Kind::Text) {
        // Text is painted white: a label whose colour changes reuses one image.
        TextData white = job.text->text;
        white.color = Color::White();
        job.image = _art.renderText ? _art.renderText(white, job.width, job.height, job.text->textPixelSize)
                                    : Image();
        if (job.image.width != job.width || job.image.height != job.height) job.image = Image();
    } else if (!_art.renderPicture || !_art.renderPicture(job.name, job.width, job.height, job.image)) {
        job.image = Image();
    }
    if (job.tint && !job.image.Empty()) Multiply(job.image, *job.tint);
}

// Runs beside other bakes, so it must write only its own image and read only those of earlier
// waves. The at() lookups rely on AddStack having added each layer and the lower stack.
void PaintBatch::Bake(Job& job) const {
    auto layer = job.layers.begin();
    if (job.under.empty()) {
        job.image = Image(job.width, job.height);
    } else {
        job.image = _jobs[_byKey.at(job.under)].image;  // every layer but the last, baked already
        layer = job.layers.end() - 1;
    }
    for (; layer != job.layers.end(); ++layer) {
        const Job& picture =
            _jobs[_byKey.at(PictureKey(layer->picture, layer->box.width, layer->box.height, nullptr))];
        // A refused picture is left out; the other layers are still baked.
        if (!picture.image.Empty()) LayerBaker::Over(job.image, picture.image, layer->box.x, layer->box.y);
    }
}

void PaintBatch::HandOver(const std::function<void(const std::string&, const Image&)>& take) {
    for (Job& job : _jobs) {
        if (!job.made) job.image = Image();
    }
    for (Job& job : _jobs) {
        if (!job.made) continue;
        take(job.key, job.image);
        job.image = Image();
    }
}

void PaintBatch::Multiply(Image& image, const Color& tint) {
    // Works in whole numbers and rounds down: 200 with a factor of 128 gives 25600 / 255, so 100.
    // A factor of 255 leaves the byte as it was.
    const int factor[4] = {Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c)
            image.rgba[i + c] = static_cast<std::uint8_t>(image.rgba[i + c] * factor[c] / 255);
    }
}

}  // namespace velmora
