// The pictures drawn into the generated icons and textures: a coloured badge
// with a short label, so a screenshot shows which frame or file is drawn.
#pragma once

#include <string_view>

#include "rgba_image.hpp"
#include "world.hpp"

namespace gen_install {

// Colour n of a family: hues a golden angle apart, so neighbouring frames
// never look alike; the family turns the wheel so two strips differ.
Rgb badge_color(int n, int family);

// Fills the w x h box at (x0, y0) with an ellipse in `fill`, a darker rim and
// the label (digits, capitals) in its middle, on transparent black.
void draw_badge(RgbaImage& image, int x0, int y0, int w, int h, Rgb fill, std::string_view label);

// A strip of `frames` square frames of side `side`; frame n is a badge in
// badge_color(n, family) labelled with n.
RgbaImage numbered_strip(int side, int frames, int family);

// One badge filling a w x h picture.
RgbaImage badge_picture(int w, int h, Rgb fill, std::string_view label);

}  // namespace gen_install
