/*
 * Makes card pictures by taking a sheet from CardBody::Paper, letting a face or back painter draw
 * over it and converting the raster to an Image; only the shadow starts from a bare raster, having
 * no paper under it.
 */
#include "art/CardArt.h"

#include "art/CardBackArt.h"
#include "art/CardBody.h"
#include "art/ClassicFaceArt.h"
#include "art/CompactFaceArt.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

Image CardArt::Face(int set, int index, int width, int height, CardBody::Inks inks) {
    if (set < 0 || set >= FACE_SETS || index < 0 || index >= FACES || width <= 0 || height <= 0) {
        return {};
    }
    Raster raster = CardBody::Paper(width, height);
    // Index 37 gives rank 37 % 13 + 1 = 12 and suit 37 / 13 = 2, diamonds. The cast holds only
    // while SuitShapes::Suit keeps the suit order given in the header.
    const int rank = index % 13 + 1;
    const auto suit = static_cast<SuitShapes::Suit>(index / 13);
    const Color ink = CardBody::Ink(suit, inks);
    if (set == 0) {
        ClassicFaceArt::Paint(raster, rank, suit, ink);
    } else {
        CompactFaceArt::Paint(raster, rank, suit, ink);
    }
    return raster.ToImage();
}

Image CardArt::Back(int design, int width, int height) {
    if (design < 0 || design >= BACKS || width <= 0 || height <= 0) {
        return {};
    }
    Raster raster = CardBody::Paper(width, height);
    CardBackArt::Paint(raster, design);
    return raster.ToImage();
}

Image CardArt::Base(int width, int height) {
    Raster raster = CardBody::Paper(width, height);
    return raster.ToImage();
}

Image CardArt::Shadow(int width, int height) {
    Raster raster(width, height);
    CardBody::PaintShadow(raster);
    return raster.ToImage();
}

}  // namespace velmora
