#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"

#include <string>
#include <vector>

namespace ms::artkit {

// Draws text so that its inked box has height `inkHeight` and is centred on `centre`
// (or, with `flip`, turned half a turn about that centre). Returns the inked size.
glm::vec2 DrawInk(Canvas& c, FontLibrary& fonts, FontLibrary::Face face, const std::string& utf8,
                  float inkHeight, glm::vec2 centre, const Rgba& color, bool flip = false,
                  float letterSpacing = 0.f);
// The inked size DrawInk would produce, without drawing.
glm::vec2 MeasureInk(FontLibrary& fonts, FontLibrary::Face face, const std::string& utf8, float inkHeight,
                     float letterSpacing = 0.f);

// A soft drop shadow of a rounded rectangle: a canvas `pad` pixels larger on every side.
Canvas SoftShadow(int width, int height, float radius, int pad, float opacity);
// A soft glowing ring around a rounded rectangle, for outlines of selected things.
Canvas Glow(int width, int height, float radius, int pad, const Rgba& color);

// A star polygon with `points` tips, the first pointing along `rotation` (radians; up by default).
std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner, int points,
                            float rotation = -1.5707963f);
// `n` in Roman numerals ("IV", "XXI"); "0" for nothing.
std::string Roman(int n);

float Clamp01(float v);
float SmoothStep(float a, float b, float v);

} // namespace ms::artkit
