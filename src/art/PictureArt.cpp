#include "art/PictureArt.h"

#include "art/CardArt.h"
#include "art/IconArt.h"
#include "art/LogoArt.h"
#include "art/PlaceMarkerArt.h"
#include "art/Raster.h"
#include "art/TableBackgroundArt.h"
#include "art/UiArt.h"

namespace velmora {

namespace {

bool StripPrefix(std::string_view& name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return true;
}

}  // namespace

bool PictureArt::Render(std::string_view name, int widthPx, int heightPx, Image& out) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > MAX_SIDE || heightPx > MAX_SIDE ||
        static_cast<long long>(widthPx) * heightPx > MAX_PIXELS) {
        return false;
    }
    std::string_view rest = name;
    if (StripPrefix(rest, "face/")) {
        return RenderFace(rest, widthPx, heightPx, out);
    }
    if (StripPrefix(rest, "back/")) {
        const int design = ParseIndex(rest, CardArt::BACKS);
        if (design < 0) {
            return false;
        }
        out = CardArt::Back(design, widthPx, heightPx);
        return true;
    }
    if (name == "card/base") {
        out = CardArt::Base(widthPx, heightPx);
        return true;
    }
    if (name == "card/shadow") {
        out = CardArt::Shadow(widthPx, heightPx);
        return true;
    }
    return RenderPainted(name, widthPx, heightPx, out);
}

bool PictureArt::RenderFace(std::string_view rest, int w, int h, Image& out) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const int set = ParseIndex(rest.substr(0, slash), CardArt::FACE_SETS);
    const int index = ParseIndex(rest.substr(slash + 1), CardArt::FACES);
    if (set < 0 || index < 0) {
        return false;
    }
    out = CardArt::Face(set, index, w, h);
    return true;
}

bool PictureArt::RenderPainted(std::string_view name, int w, int h, Image& out) {
    Raster raster(w, h);
    std::string_view rest = name;
    bool painted = false;
    if (StripPrefix(rest, "background/")) {
        const int design = ParseIndex(rest, TableBackgroundArt::DESIGN_COUNT);
        painted = design >= 0;
        if (painted) {
            TableBackgroundArt::Paint(raster, design);
        }
    } else if (StripPrefix(rest, "place/")) {
        painted = PlaceMarkerArt::Paint(raster, rest);
    } else if (StripPrefix(rest, "icon/")) {
        painted = IconArt::Paint(raster, rest);
    } else if (name == "ui/logo") {
        LogoArt::Paint(raster);
        painted = true;
    } else if (StripPrefix(rest, "ui/")) {
        painted = UiArt::Paint(raster, rest);
    }
    if (painted) {
        out = raster.ToImage();
    }
    return painted;
}

int PictureArt::ParseIndex(std::string_view text, int limit) {
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) {
        return -1;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value < limit ? value : -1;
}

}  // namespace velmora
