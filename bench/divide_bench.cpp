// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Times the remainder search on its worst cases, side by side with a search that converts both
// texts again on every pass (the way the counting loop reads when written naively).
//
//   build/bench/divide_bench [iterations]
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "calc/DivideWithRemainder.h"
#include "platform/runtime/NumberText.h"

namespace {

// Measures two ways of running one search and prints their medians and the ratio between them.
// Compare hands the same pair of texts to calc::DivideWithRemainder and to ConvertEveryPass, each
// timed by MedianNanoseconds, and both read the texts with these signs. The number of calls comes
// from main, which checks it before anything is timed.
const runtime::NumberSigns kSigns{u'.', u','};

// The same search, converting dividend and divisor on each of its passes.
bool ConvertEveryPass(std::u16string_view dividendText, std::u16string_view divisorText) {
  // Counts up until divisor times i passes the dividend: 7 and 2 give 0, 2, 4, 6, 8 and stop at i
  // = 4.
  std::int16_t i = 0;
  for (;;) {
    const runtime::ParsedDouble dividend = runtime::TextToDouble(dividendText, kSigns);
    const runtime::ParsedDouble divisor = runtime::TextToDouble(divisorText, kSigns);
    if (dividend.Error != 0 || divisor.Error != 0 || dividend.Value < 0.0) {
      return false;
    }
    const double product = divisor.Value * i;
    if (!std::isfinite(product)) {
      return false;
    }
    if (product > dividend.Value) {
      return true;
    }
    // Tested before the increment, as i cannot go above 32767. A divisor of 0 ends here, its
    // product staying 0.
    if (i == std::numeric_limits<std::int16_t>::max()) {
      return false;
    }
    ++i;
  }
}

template <class Call>
double MedianNanoseconds(int iterations, Call&& call) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(iterations));
  // Volatile, so that each result has to be stored and the timed call is not dropped as unused.
  volatile bool sink = false;
  for (int n = 0; n < iterations; ++n) {
    const auto start = std::chrono::steady_clock::now();
    sink = call();
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  (void)sink;
  // Puts just the middle sample in its place, without a full sort. For an even count it is the
  // upper of the two middle ones: index 2 of 4. Needs at least one sample.
  std::nth_element(samples.begin(), samples.begin() + iterations / 2, samples.end());
  return samples[static_cast<std::size_t>(iterations / 2)];
}

void Compare(const char* label, std::u16string_view dividend, std::u16string_view divisor,
             int iterations) {
  const double once = MedianNanoseconds(
      iterations, [&] { return calc::DivideWithRemainder(dividend, divisor, kSigns).Succeeded(); });
  const double everyPass =
      MedianNanoseconds(iterations, [&] { return ConvertEveryPass(dividend, divisor); });
  std::printf("%-10s convert once: %10.0f ns/call   every pass: %12.0f ns/call   ratio %.1f\n",
              label, once, everyPass, everyPass / once);
}

}  // namespace

int main(int argc, char** argv) {
  int iterations = 201;
  if (argc > 1) {
    const std::string_view argument(argv[1]);
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), iterations);
    // Checking end refuses a number with text after it, such as "12x", which from_chars would
    // accept as 12.
    if (argc > 2 || error != std::errc{} || end != argument.data() + argument.size() ||
        iterations < 1) {
      std::fprintf(stderr, "usage: divide_bench [iterations, a whole number of at least 1]\n");
      return 2;
    }
  }
  std::printf("median of %d calls each\n", iterations);
  // Both pairs take ConvertEveryPass through all 32768 values of i: 5 / 0 gives up at the limit,
  // and 32766 / 1 succeeds on the last pass, where 32767 exceeds 32766.
  Compare("5 / 0", u"5", u"0", iterations);
  Compare("32766 / 1", u"32766", u"1", iterations);
  return 0;
}
