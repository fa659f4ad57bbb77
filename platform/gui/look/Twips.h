// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace gui {

// The DPI that layouts in twips are drawn at: the DPI at which the windows' 9-point font is
// drawn. Qt turns points into pixels at the primary screen's logical DPI, rounded to a whole
// number, and draws the font at a whole number of pixels (9 points at 60 dpi: 8, not 7.5);
// the layout grows with the font as drawn. Qt's high-DPI scaling keeps the logical DPI at 96
// and scales the whole window instead, unless its scale factor is rounded away from the font
// DPI (QT_SCALE_FACTOR_ROUNDING_POLICY: 120 dpi at a scale of 2 is 60 logical dpi) or scaling
// is off. 96 without a screen.
double LayoutDpi();

// The same from a logical DPI: 96 at 96, 64 at 60, 88 at 84, 120 at 120.
double LayoutDpiAt(double logicalDpi);

// Twips, 1440 to the inch, in logical pixels at a DPI: 15 twips to a pixel at 96 dpi, 12 at
// 120, 10 at 144, 7.5 at 192. Text in points and layout in twips then grow together.
constexpr int TwipsAt(int twips, double dpi) {
  return static_cast<int>(static_cast<double>(twips) * dpi / 1440.0 + 0.5);
}

// At the layout DPI.
inline int Twips(int twips) { return TwipsAt(twips, LayoutDpi()); }

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

inline QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

// The logical DPI of the screen a window stands on, which Qt draws the window's fonts at; the
// layout DPI where it stands on none. Screens differ in it where a rounding policy leaves
// monitors of different DPI at the same scale (Windows gives each monitor its own DPI).
double LayoutDpiOf(const QWidget& window);

// Twips at one DPI, for a window laid out at its screen's.
struct TwipsScale {
  double Dpi;

  int operator()(int twips) const { return TwipsAt(twips, Dpi); }
  QRect Rect(int left, int top, int width, int height) const {
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
  }
  QSize Size(int width, int height) const { return {(*this)(width), (*this)(height)}; }
};

}  // namespace gui
