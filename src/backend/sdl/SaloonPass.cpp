#include "backend/sdl/SaloonPass.h"

#include "backend/sdl/SaloonArt.h"
#include "backend/sdl/TableArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"

#include <cmath>

namespace ms {

namespace {

constexpr float kFloorTileUnits = 4.2f;
constexpr float kFeltTileUnits = 2.4f;

int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}
std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

bool Overlaps(glm::vec2 centre, glm::vec2 size, glm::vec4 view) {
    return centre.x + size.x * 0.5f >= view.x && centre.x - size.x * 0.5f <= view.x + view.z &&
           centre.y + size.y * 0.5f >= view.y && centre.y - size.y * 0.5f <= view.y + view.w;
}

SaloonArt::Picture PictureOf(const std::string& texture) {
    if (texture == art::kSignBar)
        return SaloonArt::Picture::Bar;
    if (texture == art::kSignTable)
        return SaloonArt::Picture::Table;
    if (texture == art::kSignTarot)
        return SaloonArt::Picture::Tarot;
    if (texture == art::kSignCasino)
        return SaloonArt::Picture::Casino;
    if (texture == art::kSignSettings)
        return SaloonArt::Picture::Settings;
    return SaloonArt::Picture::Back;
}

// A cloth or floor laid in tiles across its footprint, the visible tiles only.
void Tiled(std::vector<SaloonPass::Quad>& out, const std::string& name, std::function<Canvas(int)> tileArt,
           glm::vec2 centre, glm::vec2 size, int tile, glm::vec4 tint, glm::vec4 view) {
    const std::string key = name + ":" + std::to_string(tile);
    const glm::vec2 topLeft = centre - size * 0.5f;
    const float t = static_cast<float>(tile);
    const float x0 = std::max(0.f, std::floor((view.x - topLeft.x) / t) * t);
    const float y0 = std::max(0.f, std::floor((view.y - topLeft.y) / t) * t);
    for (float y = y0; y < size.y && topLeft.y + y <= view.y + view.w; y += t)
        for (float x = x0; x < size.x && topLeft.x + x <= view.x + view.z; x += t) {
            const float tw = std::min(t, size.x - x), th = std::min(t, size.y - y);
            SaloonPass::Quad q;
            q.key = key;
            q.paint = [tileArt, tile] { return tileArt(tile); };
            q.centre = topLeft + glm::vec2(x + tw * 0.5f, y + th * 0.5f);
            q.size = {tw, th};
            q.color = tint;
            q.src = {0, 0, Px(tw), Px(th)};
            out.push_back(std::move(q));
        }
}

} // namespace

bool SaloonPass::Draws(const std::string& mesh) {
    return mesh == art::kFloor || mesh == art::kBackBar || mesh == art::kCounter || mesh == art::kStool ||
           mesh == art::kTarotCloth || mesh == art::kCasinoFelt || mesh == art::kDesk ||
           mesh == art::kPlaque || mesh == art::kSign;
}

std::vector<SaloonPass::Quad> SaloonPass::Quads(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size,
                                                float angle, float ppu, glm::vec4 view) {
    std::vector<Quad> out;
    if (!Overlaps(centre, size * 1.2f, view))
        return out;
    const int w = Px(size.x), h = Px(size.y);
    const glm::vec2 exact{static_cast<float>(w), static_cast<float>(h)};
    auto one = [&](std::string key, std::function<Canvas()> paint, glm::vec2 quadSize, SDL_BlendMode blend) {
        Quad q;
        q.key = std::move(key);
        q.paint = std::move(paint);
        q.centre = centre;
        q.size = quadSize;
        q.angle = angle;
        q.color = mr.color;
        q.blend = blend;
        out.push_back(std::move(q));
    };
    const std::string& kind = mr.mesh;
    if (kind == art::kFloor) {
        Tiled(out, "floor", &SaloonArt::FloorTile, centre, size, std::max(32, Px(kFloorTileUnits * ppu)),
              mr.color, view);
    } else if (kind == art::kCasinoFelt) {
        Tiled(out, "casinofelt", &SaloonArt::CasinoFeltTile, centre, size,
              std::max(32, Px(kFeltTileUnits * ppu)), mr.color, view);
        const int lw = std::max(4, w / 2), lh = std::max(4, h / 2);
        one(
            "feltshade:" + Size(lw, lh), [lw, lh] { return TableArt::FeltShade(lw, lh); }, size,
            SDL_BLENDMODE_BLEND);
        one(
            "lamplight:" + Size(lw, lh), [lw, lh] { return TableArt::LampLight(lw, lh); }, size,
            SDL_BLENDMODE_ADD);
        one(
            "casinoborder:" + Size(w, h), [w, h, ppu] { return SaloonArt::CasinoBorder(w, h, ppu); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kBackBar) {
        one(
            "backbar:" + Size(w, h), [w, h, ppu] { return SaloonArt::BackBar(w, h, ppu); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kCounter) {
        one(
            "counter:" + Size(w, h), [w, h, ppu] { return SaloonArt::Counter(w, h, ppu); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kStool) {
        const int side = std::max(w, h);
        one(
            "stool:" + std::to_string(side), [side] { return SaloonArt::Stool(side); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kTarotCloth) {
        const int side = std::max(w, h);
        one(
            "tarotcloth:" + std::to_string(side), [side] { return SaloonArt::TarotCloth(side); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kDesk) {
        one(
            "desk:" + Size(w, h), [w, h, ppu] { return SaloonArt::Desk(w, h, ppu); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kPlaque) {
        const bool danger = mr.material && mr.material->GetFloat(art::kDangerProp, 0.f) >= 0.5f;
        one(
            "plaque:" + Size(w, h) + (danger ? ":danger" : ""),
            [w, h, danger] { return SaloonArt::Plaque(w, h, danger); }, exact, SDL_BLENDMODE_BLEND);
    } else if (kind == art::kSign) {
        SaloonArt::SignLook look;
        look.picture = PictureOf(mr.material ? mr.material->GetTexture(art::kMainTexProp) : std::string());
        if (mr.material && mr.material->GetFloat(art::kLockableProp, 0.f) >= 0.5f) {
            const Animator* a = mr.gameObject().GetComponent<Animator>();
            look.locked = !(a && a->GetBool("Unlocked"));
            look.notice = a && a->GetBool("PendingTarotReward");
        }
        one(
            "sign:" + Size(w, h) + ":" + std::to_string(static_cast<int>(look.picture)) +
                (look.locked ? ":locked" : "") + (look.notice ? ":notice" : ""),
            [w, h, look] { return SaloonArt::Sign(w, h, look); }, exact, SDL_BLENDMODE_BLEND);
    }
    return out;
}

} // namespace ms
