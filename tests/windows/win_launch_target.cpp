// Started by the Windows launcher test: leaves "<its own path>.ran" with how many arguments it
// got and how it was asked to show its window ("1 1 1": one argument, the show mode was given,
// and it is SW_SHOWNORMAL).
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  const std::wstring marker = std::wstring(self) + L".ran";
  if (FILE* out = _wfopen(marker.c_str(), L"w")) {
    std::fprintf(out, "%d %d %d\n", argc, (startup.dwFlags & STARTF_USESHOWWINDOW) ? 1 : 0,
                 startup.wShowWindow == SW_SHOWNORMAL ? 1 : 0);
    std::fclose(out);
  }
  (void)argv;
  return 0;
}
