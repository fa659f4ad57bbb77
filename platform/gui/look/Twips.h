#pragma once

#include <QRect>
#include <QSize>

namespace gui {

// Layouts are written in twips, 1440 to the inch: 15 twips make one logical pixel at 96 dpi.
constexpr int Twips(int twips) { return (twips + 7) / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

constexpr QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

}  // namespace gui
