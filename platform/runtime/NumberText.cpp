// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/runtime/ErrorInfo.h"

namespace runtime {
namespace {

// Folds the forms a Japanese keyboard or a pasted text brings to the ASCII the grammar is
// written in: the full-width block U+FF01..U+FF5E (０-９, ＋, －, ．, ，, ｅ), the minus sign
// U+2212, and the ideographic space U+3000.
constexpr char16_t Fold(char16_t c) noexcept {
  if (c >= 0xFF01 && c <= 0xFF5E) {
    return static_cast<char16_t>(c - 0xFEE0);
  }
  if (c == 0x2212) {
    return u'-';
  }
  if (c == 0x3000) {
    return u' ';
  }
  return c;
}

constexpr bool IsBlank(char16_t folded) noexcept { return folded == u' ' || folded == u'\t'; }

// A space, a no-break space (U+00A0) or a narrow no-break space (U+202F): where the user's
// grouping sign is one of them (U+202F in France, U+00A0 in Sweden), people type any of them.
constexpr bool IsSpaceLike(char16_t c) noexcept { return c == u' ' || c == 0x00A0 || c == 0x202F; }
constexpr bool IsDigit(char16_t folded) noexcept { return folded >= u'0' && folded <= u'9'; }

// The apostrophe and the right single quotation mark (U+2019): where the user's grouping sign
// is one of them (U+2019 in Switzerland), people type the apostrophe of their keyboard.
constexpr bool IsApostropheLike(char16_t c) noexcept { return c == u'\'' || c == 0x2019; }

// Exponents are kept to this many digits: larger ones over- or underflow whatever the mantissa,
// as no text that fits in memory has enough digits to bring them back into range.
constexpr std::size_t kMaxExponentDigits = 10;

class Scanner {
 public:
  Scanner(std::u16string_view text, const NumberSigns& signs)
      : text_(text),
        zero_(signs.Zero),
        decimal_(Folded(signs.Decimal)),
        grouping_(Folded(signs.Grouping)),
        lowestGroup_(signs.LowestGroup),
        higherGroups_(signs.HigherGroups) {
    if (grouping_ == decimal_) {
      grouping_ = 0;
    }
    spaceGrouping_ = grouping_ != 0 && IsSpaceLike(grouping_);
  }

  // Checks the grammar and writes the number as from_chars reads it ("-1234.5e7").
  bool Normalise(std::string& out) {
    SkipBlanks();
    if (Peek() == u'+' || Peek() == u'-') {
      negative_ = Peek() == u'-';
      if (negative_) {
        out += '-';
      }
      ++pos_;
    }
    if (!IntegerPart(out)) {
      return false;
    }
    if (pos_ < text_.size() && Peek() == decimal_) {
      ++pos_;
      out += '.';
      FractionPart(out);
    }
    if (!sawDigit_) {
      return false;
    }
    if (Peek() == u'e' || Peek() == u'E') {
      ++pos_;
      if (!Exponent(out)) {
        return false;
      }
    }
    SkipBlanks();
    return pos_ == text_.size();
  }

  bool Negative() const noexcept { return negative_; }

  // The power of ten of the leading significant digit, plus one: 0.5 gives 0, 5 gives 1,
  // 50 gives 2. Decides between overflow and underflow when from_chars reports either.
  std::int64_t DecimalMagnitude() const noexcept {
    const std::int64_t digits =
        significantIntegerDigits_ > 0 ? significantIntegerDigits_ : -leadingFractionZeros_;
    return digits + exponent_;
  }

 private:
  // The ASCII a character stands for: the user's own digits, then the forms Fold takes.
  char16_t Folded(char16_t c) const noexcept {
    if (zero_ != u'0' && c >= zero_ && c <= zero_ + 9) {
      return static_cast<char16_t>(u'0' + (c - zero_));
    }
    return Fold(c);
  }

  char16_t Peek() const noexcept { return pos_ < text_.size() ? Folded(text_[pos_]) : u'\0'; }

  void SkipBlanks() noexcept {
    while (pos_ < text_.size() && IsBlank(Peek())) {
      ++pos_;
    }
  }

  // Plain digits, or grouped: a first group of one digit up to a higher group's size, higher
  // groups after it, and the lowest group last ("1,234,567"; in India "12,34,567").
  bool IntegerPart(std::string& out) {
    std::size_t groupLength = 0;
    bool grouped = false;
    while (pos_ < text_.size()) {
      const char16_t c = Peek();
      if (IsDigit(c)) {
        AddIntegerDigit(c, out);
        ++groupLength;
      } else if (IsGroupingAt(c)) {
        const bool goodGroup = grouped ? groupLength == higherGroups_
                                       : (groupLength >= 1 && groupLength <= higherGroups_);
        if (!goodGroup) {
          return false;
        }
        grouped = true;
        groupLength = 0;
      } else {
        break;
      }
      ++pos_;
    }
    return !grouped || groupLength == lowestGroup_;
  }

  // A plain space between digits groups them; before anything else it is a blank.
  bool IsGroupingAt(char16_t c) const noexcept {
    const bool sign = c == grouping_ || (spaceGrouping_ && IsSpaceLike(c)) ||
                      (IsApostropheLike(grouping_) && IsApostropheLike(c));
    if (grouping_ == 0 || !sign) {
      return false;
    }
    return c != u' ' || (pos_ + 1 < text_.size() && IsDigit(Folded(text_[pos_ + 1])));
  }

  void AddIntegerDigit(char16_t c, std::string& out) {
    sawDigit_ = true;
    if (c != u'0' || significantIntegerDigits_ > 0) {
      ++significantIntegerDigits_;
    }
    out += static_cast<char>(c);
  }

  void FractionPart(std::string& out) {
    while (pos_ < text_.size() && IsDigit(Peek())) {
      const char16_t c = Peek();
      sawDigit_ = true;
      if (significantIntegerDigits_ == 0 && !sawFractionSignificant_) {
        if (c == u'0') {
          ++leadingFractionZeros_;
        } else {
          sawFractionSignificant_ = true;
        }
      }
      out += static_cast<char>(c);
      ++pos_;
    }
  }

  bool Exponent(std::string& out) {
    bool negativeExponent = false;
    if (Peek() == u'+' || Peek() == u'-') {
      negativeExponent = Peek() == u'-';
      ++pos_;
    }
    out += 'e';
    if (negativeExponent) {
      out += '-';
    }
    const std::size_t first = out.size();
    bool any = false;
    std::size_t significant = 0;
    for (; pos_ < text_.size() && IsDigit(Peek()); ++pos_) {
      any = true;
      const char c = static_cast<char>(Peek());
      if (significant == 0 && c == '0') {
        continue;
      }
      if (significant < kMaxExponentDigits) {
        out += c;
      }
      ++significant;
    }
    if (!any) {
      return false;
    }
    if (significant > kMaxExponentDigits) {
      out.resize(first);
      out.append(kMaxExponentDigits, '9');
    } else if (significant == 0) {
      out += '0';
    }
    std::from_chars(out.data() + first, out.data() + out.size(), exponent_);
    if (negativeExponent) {
      exponent_ = -exponent_;
    }
    return true;
  }

  std::u16string_view text_;
  char16_t zero_;
  char16_t decimal_;
  char16_t grouping_;
  std::size_t lowestGroup_;
  std::size_t higherGroups_;
  bool spaceGrouping_ = false;
  std::size_t pos_ = 0;
  bool negative_ = false;
  bool sawDigit_ = false;
  bool sawFractionSignificant_ = false;
  std::int64_t significantIntegerDigits_ = 0;
  std::int64_t leadingFractionZeros_ = 0;
  std::int64_t exponent_ = 0;
};

std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

NumberSigns& UserNumberSigns() {
  static NumberSigns signs;
  return signs;
}

ParsedDouble TextToDouble(std::u16string_view text, const NumberSigns& signs) {
  Scanner scanner(text, signs);
  std::string normalised;
  if (!scanner.Normalise(normalised)) {
    return {0.0, ErrorNumber::TypeMismatch};
  }
  double value = 0.0;
  const char* first = normalised.data();
  const char* last = first + normalised.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    if (scanner.DecimalMagnitude() > 0) {
      return {0.0, ErrorNumber::Overflow};
    }
    return {scanner.Negative() ? -0.0 : 0.0, 0};
  }
  if (ec != std::errc{} || end != last) {
    // The grammar admits only what from_chars reads whole; this is a guard, not a path.
    return {0.0, ErrorNumber::TypeMismatch};
  }
  return {value, 0};
}

std::u16string DoubleToText(double value, const NumberSigns& signs) {
  if (std::isnan(value)) {
    return u"NaN";
  }
  if (std::isinf(value)) {
    return value < 0 ? u"-∞" : u"∞";
  }
  if (value == 0.0) {
    return u"0";
  }

  // d.dddddddddddddde±x: fifteen significant digits, correctly rounded, locale-free.
  std::array<char, 40> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer.data(),
                                    static_cast<std::size_t>(result.ptr - buffer.data()));
  const bool negative = scientific.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t ePos = scientific.find('e');

  std::string digits;
  for (std::size_t i = mantissaStart; i < ePos; ++i) {
    if (scientific[i] != '.') {
      digits += scientific[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  int exponent = 0;
  const char* expFirst = scientific.data() + ePos + 1;
  if (*expFirst == '+') {
    ++expFirst;
  }
  std::from_chars(expFirst, scientific.data() + scientific.size(), exponent);

  std::u16string text = negative ? u"-" : u"";
  const auto digitCount = static_cast<int>(digits.size());
  if (exponent >= 15 || exponent < -4) {
    text += static_cast<char16_t>(digits[0]);
    if (digitCount > 1) {
      text += signs.Decimal;
      text += Widen(std::string_view(digits).substr(1));
    }
    text += exponent < 0 ? u"E-" : u"E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
      text += u'0';
    }
    text += IntegerToText(magnitude);
  } else if (exponent < 0) {
    text += u'0';
    text += signs.Decimal;
    text.append(static_cast<std::size_t>(-exponent - 1), u'0');
    text += Widen(digits);
  } else {
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= integerDigits) {
      text += Widen(digits);
      text.append(integerDigits - digits.size(), u'0');
    } else {
      text += Widen(std::string_view(digits).substr(0, integerDigits));
      text += signs.Decimal;
      text += Widen(std::string_view(digits).substr(integerDigits));
    }
  }
  return text;
}

std::u16string IntegerToText(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return Widen(
      std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

}  // namespace runtime
