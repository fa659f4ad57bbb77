#include "platform/runtime/DateText.h"

#include <ctime>
#include <utility>

#include "platform/runtime/NumberText.h"

namespace runtime {
namespace {

LocalDateTime SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

Clock& InstalledClock() {
  static Clock clock;
  return clock;
}

std::u16string TwoDigits(int value) {
  std::u16string text = IntegerToText(value);
  if (text.size() < 2) {
    text.insert(text.begin(), u'0');
  }
  return text;
}

}  // namespace

LocalDateTime Now() {
  const Clock& clock = InstalledClock();
  return clock ? clock() : SystemNow();
}

void InstallClock(Clock clock) { InstalledClock() = std::move(clock); }

std::u16string GeneralDateText(const LocalDateTime& moment) {
  return IntegerToText(moment.Year) + u'/' + TwoDigits(moment.Month) + u'/' +
         TwoDigits(moment.Day) + u' ' + IntegerToText(moment.Hour) + u':' +
         TwoDigits(moment.Minute) + u':' + TwoDigits(moment.Second);
}

}  // namespace runtime
