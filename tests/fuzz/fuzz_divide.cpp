// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the number conversions and the remainder search.
//
// Input: one byte of mode (bit 0: decimal comma instead of point; bit 1: the rest is raw
// UTF-16LE rather than UTF-8; bit 2: French signs, a comma and U+202F; bits 3 and 4: 1 for
// Egypt's signs and Arabic-Indic digits, 2 for India's groups of two, 3 for Switzerland's ’),
// then the dividend and the divisor separated by a line feed.
// Checked on every input besides "no crash, no hang":
//   - an accepted text converts to the same double as std::from_chars on its normalised form;
//   - a result's quotient is the count the search defines, and its remainder text reads back
//     to within 15 significant digits of the remainder.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/DivideWithRemainder.h"
#include "platform/runtime/NumberText.h"

namespace {

std::u16string FromUtf8(std::string_view bytes) {
  std::u16string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < bytes.size()) {
      out += static_cast<char16_t>(((c & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
      i += 1;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < bytes.size()) {
      out += static_cast<char16_t>(((c & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                   (bytes[i + 2] & 0x3F));
      i += 2;
    } else {
      out += u'\uFFFD';
    }
  }
  return out;
}

std::u16string FromUtf16(std::string_view bytes) {
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return out;
}

// The characters that the README's grammar lets a text write in other forms, each with the
// ASCII it stands for. This is the oracle's own list, taken from the README, not from the parser.
char16_t Plain(char16_t c) {
  static constexpr struct {
    char16_t From;
    char16_t To;
  } kForms[] = {
      {u'０', u'0'}, {u'１', u'1'}, {u'２', u'2'},     {u'３', u'3'}, {u'４', u'4'},
      {u'５', u'5'}, {u'６', u'6'}, {u'７', u'7'},     {u'８', u'8'}, {u'９', u'9'},
      {u'＋', u'+'}, {u'－', u'-'}, {u'\u2212', u'-'}, {u'．', u'.'}, {u'，', u','},
      {u'ｅ', u'e'}, {u'Ｅ', u'E'}, {u'\u3000', u' '},
  };
  for (const auto& form : kForms) {
    if (c == form.From) {
      return form.To;
    }
  }
  return c;
}

// What an accepted text means: the user's digits made ASCII, blanks, plus signs and grouping
// signs dropped (a space-like grouping sign stands for all three spaces the README names, an
// apostrophe-like one for both the apostrophe and ’), the decimal sign made a point, everything
// else as it is.
std::string Normalise(std::u16string_view text, const runtime::NumberSigns& signs) {
  const auto spaceLike = [](char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F; };
  const auto apostropheLike = [](char16_t c) { return c == u'\'' || c == 0x2019; };
  const auto grouping = [&](char16_t c) {
    return c == Plain(signs.Grouping) || (spaceLike(signs.Grouping) && spaceLike(c)) ||
           (apostropheLike(signs.Grouping) && apostropheLike(c));
  };
  std::string out;
  for (char16_t raw : text) {
    char16_t c = Plain(raw);
    if (signs.Zero != u'0' && raw >= signs.Zero && raw <= signs.Zero + 9) {
      c = static_cast<char16_t>(u'0' + (raw - signs.Zero));
    }
    if (c == u' ' || c == u'\t' || c == u'+') continue;
    if (c == Plain(signs.Decimal)) {
      out += '.';
    } else if (grouping(c)) {
      continue;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Fail(const char* what) {
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

void CheckConversion(std::u16string_view text, const runtime::NumberSigns& signs) {
  const runtime::ParsedDouble parsed = runtime::TextToDouble(text, signs);
  if (parsed.Error != 0) {
    if (parsed.Error != 6 && parsed.Error != 13) Fail("conversion error is neither 6 nor 13");
    return;
  }
  const std::string normalised = Normalise(text, signs);
  double expected = 0.0;
  const auto [end, ec] =
      std::from_chars(normalised.data(), normalised.data() + normalised.size(), expected);
  if (ec == std::errc::result_out_of_range) {
    if (parsed.Value != 0.0) Fail("out-of-range text accepted as a non-zero number");
    return;
  }
  if (ec != std::errc{} || end != normalised.data() + normalised.size()) {
    Fail("accepted text is no number once normalised");
  }
  if (!(parsed.Value == expected) || std::signbit(parsed.Value) != std::signbit(expected)) {
    Fail("accepted text converts to another double");
  }
}

void CheckDivision(std::u16string_view dividend, std::u16string_view divisor,
                   const runtime::NumberSigns& signs) {
  const calc::DivisionOutcome outcome = calc::DivideWithRemainder(dividend, divisor, signs);
  if (!outcome.Succeeded()) {
    const std::int32_t number = outcome.Error().Number;
    if (number != 6 && number != 13 && number != 7) Fail("search stopped with an odd error");
    return;
  }
  const double d = runtime::TextToDouble(dividend, signs).Value;
  const double v = runtime::TextToDouble(divisor, signs).Value;
  const calc::DivisionResult& result = outcome.Result();
  const double q = result.Quotient;
  if (result.Quotient < 0 || v * q > d || !(v * (q + 1) > d)) Fail("quotient is not the count");

  const std::u16string& text = result.Text;
  const std::size_t dots = text.find(u"...");
  if (dots == std::u16string::npos) Fail("result text has no separator");
  const runtime::ParsedDouble back = runtime::TextToDouble(text.substr(dots + 3), signs);
  if (back.Error != 0) Fail("remainder text does not read back");
  const double r = result.Remainder;
  if (std::fabs(back.Value - r) > 1e-14 * std::fabs(r) + 1e-300) Fail("remainder text is off");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  runtime::NumberSigns signs =
      (mode & 1) != 0 ? runtime::NumberSigns{u',', u'.'} : runtime::NumberSigns{u'.', u','};
  if ((mode & 4) != 0) {
    signs = {u',', u'\u202F'};
  }
  switch ((mode >> 3) & 3) {
    case 1:
      signs = {u'\u066B', u'\u066C', u'\u0660', 3, 3};
      break;
    case 2:
      signs = {u'.', u',', u'0', 3, 2};
      break;
    case 3:
      signs = {u'.', u'\u2019', u'0', 3, 3};
      break;
    default:
      break;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u16string input = (mode & 2) != 0 ? FromUtf16(bytes) : FromUtf8(bytes);
  const std::size_t split = input.find(u'\n');
  const std::u16string_view dividend = std::u16string_view(input).substr(0, split);
  const std::u16string_view divisor = split == std::u16string::npos
                                          ? std::u16string_view()
                                          : std::u16string_view(input).substr(split + 1);
  CheckConversion(dividend, signs);
  CheckConversion(divisor, signs);
  CheckDivision(dividend, divisor, signs);
  return 0;
}
