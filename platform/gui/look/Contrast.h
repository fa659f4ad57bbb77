// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace gui {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on
// white), from their relative luminance in sRGB.
double ContrastRatio(const QColor& a, const QColor& b);

// Text of at least this contrast against its background is readable at any size (WCAG's AA
// for normal text).
inline constexpr double kReadableContrast = 4.5;

inline bool IsReadable(const QColor& text, const QColor& background) {
  return ContrastRatio(text, background) >= kReadableContrast;
}

}  // namespace gui
