#pragma once
#include "engine/Scene.h"

#include <functional>

namespace ms {

class Card;
class CardDisplay;
class Deck;
class DeckFanout;
class RevealTopCard;

struct CardTemplateOptions {
    // The tap hook: called on a tappable card's "Model" child once its BoxCollider (layer "Tappable")
    // is in place, so the input layer can add its CardCollider there. Split-off halves, fanned cards
    // and the top-card reveal are built without it.
    std::function<void(GameObject& model, Card& card)> attachCardCollider;
    // A card of the tarot reader's deck: its name is printed on its face, in the player's language.
    bool printedName = false;
};

// A card on the table, built under `root`:
//   root:  Card, Animator, AudioSource
//   "Model" (first child): the face (MeshRenderer "CardFront"), the deal and score texts, and when
//          tappable the BoxCollider on layer "Tappable"
//     "Back": the back (MeshRenderer "CardBack")
void BuildTableCard(GameObject& root, const CardTemplateOptions& options, bool tappable);
Template MakeTableCardTemplate(CardTemplateOptions options = {});
// A table card that cannot be tapped (the deck fan).
Template MakeUntappableCardTemplate();
// The card the top-card lens shows: an untappable table card with a second child "XRay" carrying the
// see-through face (MeshRenderer "CardXRay") and the animation that takes bool "TopCard".
Template MakeRevealedCardTemplate();
// One face-down card of the deck's visual stack.
Template MakeStackCardTemplate();

// The table objects of the cards, each with its scene values; call them inside Scene::Build.
// The row of five slot anchors around layout::kRowCentre, with the row animation.
CardDisplay& BuildCardRow(Scene& scene, GameObject* parent = nullptr);
// The deck at layout::kDrawPilePosition: its shuffle animation, the draw pile object and templates.
Deck& BuildDeck(Scene& scene, const CardTemplateOptions& options = {}, GameObject* parent = nullptr);
// The top-card revealer beside the draw pile (it needs a child to replace, so it starts with one).
RevealTopCard& BuildTopCardRevealer(Scene& scene, GameObject* parent = nullptr);
// The fan of the whole deck; nothing starts it by itself.
DeckFanout& BuildDeckFanout(Scene& scene, GameObject* parent = nullptr);

} // namespace ms
