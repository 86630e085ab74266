/*
 * Lays out one tableau column, chosen by the object's tag, from the place downwards.
 * AlignCardsHere tints the column first if highlighting is on, takes the two steps from GapsFor,
 * may widen the face-up step in landscape, then chains each card's y from the card before it.
 * DisableFinder works on brightness alone and moves nothing.
 */
#include "ui/AlignCardsY.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardIndex.h"
#include "cards/CardMotion.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/PreferenceKeys.h"
#include "cards/Rules.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/BottomBarWidthScript.h"
#include "ui/PlaceTag.h"

namespace velmora {

// Portrait returns the gaps unchanged. In landscape the bands run from longest to shortest and the
// first match wins, so their order matters: 12 cards with gaps of 30 and 50 skip 17 and 14, match
// 11 and get 20 and 35. Fewer than 7 cards match no band.
void AlignCardsY::GapsFor(int n, bool landscape, int unflipGap, int flipGap, int& u, int& f) {
    u = unflipGap;
    f = flipGap;
    if (!landscape) return;
    struct Band {
        int minCards;
        int shortenUnflip;
        int shortenFlip;
    };
    static constexpr Band BANDS[] = {{17, 20, 25}, {14, 15, 20}, {11, 10, 15}, {7, 5, 10}};
    for (const Band& band : BANDS) {
        if (n >= band.minCards) {
            u -= band.shortenUnflip;
            f -= band.shortenFlip;
            return;
        }
    }
}

void AlignCardsY::AlignCardsHere() {
    const int tag = PlaceTag::Of(GameObject());
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (tag < 0 || static_cast<std::size_t>(tag) >= deck.tableauDeckArray.size()) return;
    const auto& column = deck.tableauDeckArray[static_cast<std::size_t>(tag)];
    const int n = static_cast<int>(column.size());
    if (n == 0) return;
    Engine& engine = GetEngine();
    if (engine.Store().GetInt(PreferenceKeys::HIGHLIGHT, 0) == 1) DisableFinder(tag);
    const GameScript& game = *GameScript::Instance();
    int u = 0;
    int f = 0;
    const bool landscape = engine.Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT) ==
                           PreferenceKeys::ORIENT_LANDSCAPE;
    GapsFor(n, landscape, game.unflipGap, game.flipGap, u, f);
    const Vector3 place = GameObject().localPosition;
    float faceUpStep = static_cast<float>(f);
    const Card* exposed = deck.CardAt(column.back());
    if (landscape && exposed) faceUpStep = LandscapeFaceUpStep(n, f, place.y, *exposed);
    const double seconds = CardMotion::FlightSeconds(engine, CARD_MOVE_SECONDS);
    const Card* previous = nullptr;
    for (int cardIndex : column) {
        Card* card = deck.CardAt(cardIndex);
        if (!card) continue;
        // The step depends on the previous card's face, because that is the card being covered. It
        // starts from SetY, the previous card's target, as its object may still be on the way
        // there.
        const float y = previous
                            ? previous->SetY - (previous->frontVisible ? faceUpStep : static_cast<float>(u))
                            : place.y;
        card->SetY = y;
        engine.DOLocalMove(card->GameObject(), {place.x, y, place.z}, seconds);
        previous = card;
    }
}

// Divides the height between the first card and the bar among the n - 1 steps. With 11 cards,
// firstY 300, 70 below the pivot and the bar's top at -300, each step is (300 - 70 + 300) / 10 =
// 53 before clamping.
float AlignCardsY::LandscapeFaceUpStep(int n, int gap, float firstY, const Card& exposed) const {
    const MasterScript& master = *MasterScript::Instance();
    const Object& cards = *master.Deck().MainCardsParent;
    const float barTop = cards.WorldToLocal({0, master.BottomBarWidth().GameObject().WorldRect().yMax, 0}).y;
    const Object& card = exposed.GameObject();
    const float belowPivot = card.RectSize().y * card.pivot.y;
    const float wholeIndex = CardIndex::Strip(exposed.faceSet) * card.RectSize().y;
    // Every card of a dealt game lies face up, so the room is shared among face-up steps alone.
    const float fitted = n > 1 ? (firstY - belowPivot - barTop) / static_cast<float>(n - 1) : 0;
    const float shortest = static_cast<float>(gap);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a gap of 35 and an index strip of 30 give 35 for both.
    return std::clamp(fitted, shortest, std::max(shortest, wholeIndex));
}

void AlignCardsY::DisableFinder(int tag) {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (deck.tableauDeckArray.empty()) return;
    const auto& column = deck.tableauDeckArray.at(static_cast<std::size_t>(tag));
    if (Card* exposed = deck.GetLastCardInDeck("Tableau", tag)) exposed->disableColor = 1;
    bool broken = false;
    for (std::size_t j = column.size(); j-- > 1;) {
        // "Above" means lying on top: the card nearer the column's end, one index higher than
        // "below".
        Card* above = deck.CardAt(column[j]);
        Card* below = deck.CardAt(column[j - 1]);
        if (!above || !below) continue;
        below->disableColor = 0.4f;
        if (below->frontVisible && !broken) {
            // Set first and taken back only if the pair stacks, so the first face-up pair that
            // doesn't fit ends the run, and the cards further up keep the 0.4 set just before.
            broken = true;
            if (Rules::StacksOnColumn(above->cardValue, above->cardColor, below->cardValue,
                                      below->cardColor)) {
                above->disableColor = 1;
                below->disableColor = 1;
                broken = false;
            }
        }
    }
    // Colours are applied in a second pass, once each card's brightness is final. Face-down cards
    // are painted white whatever their value.
    for (std::size_t j = column.size(); j-- > 0;) {
        Card* card = deck.CardAt(column[j]);
        if (!card || !card->_imageHolder || !card->_imageHolder->overrideImage) continue;
        Object& face = *card->_imageHolder->overrideImage;
        if (face.image)
            face.image->color = card->frontVisible ? Color::Grey(card->disableColor) : Color::White();
    }
}

}  // namespace velmora
