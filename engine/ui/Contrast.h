#pragma once
// WCAG 2 contrast between two colours: relative luminance of sRGB and the ratio
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
#include "engine/ui/Geometry.h"

namespace engine {

double relativeLuminance(Color c);
double contrastRatio(Color a, Color b);
// `over` drawn with its own alpha onto the opaque `under`.
Color blendOver(Color over, Color under, float alpha = 1.0f);

}  // namespace engine
