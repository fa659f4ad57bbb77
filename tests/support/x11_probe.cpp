// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Starts a program on the current X display and watches it as a user would see it: when its
// top-level window titled NAME is mapped, how much memory it holds then, and whether a close
// request (WM_DELETE_WINDOW, what a window manager sends for the close box) ends it.
//
//   x11_probe --name NAME [--timeout S] [--settle MS] [--close] [--expect-exit CODE] [--first]
//             -- PROGRAM
//
// Prints key=value lines: mapped_ms; mapped_at (where the window's client area stands on the
// screen, X,Y); with --settle, complete_ms (when the window's pixels last
// changed, so when it stood visually complete) and rss_kb once it has settled; exit; and with
// --first what the window manager is
// told about the first window the program maps before NAME (its size, its names, and the
// decorations its Motif hints ask for). Exits 0 when everything asked for held.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string name;
  double timeoutSeconds = 10.0;
  int settleMs = 0;
  bool close = false;
  bool first = false;
  std::optional<int> expectExit;
  std::vector<char*> program;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--close") {
      options.close = true;
    } else if (arg == "--first") {
      options.first = true;
    } else if (i + 1 < argc && arg == "--name") {
      options.name = argv[++i];
    } else if (i + 1 < argc && arg == "--timeout") {
      options.timeoutSeconds = std::atof(argv[++i]);
    } else if (i + 1 < argc && arg == "--settle") {
      options.settleMs = std::atoi(argv[++i]);
    } else if (i + 1 < argc && arg == "--expect-exit") {
      options.expectExit = std::atoi(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  for (; i < argc; ++i) {
    options.program.push_back(argv[i]);
  }
  if (options.name.empty() || options.program.empty()) {
    return std::nullopt;
  }
  options.program.push_back(nullptr);
  return options;
}

// A window can be gone by the time its map is read (the splash is mapped and destroyed within
// milliseconds); asking for its name then is a BadWindow error, which is no failure here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string WindowName(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (name.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
      name = plain;
      XFree(plain);
    }
  }
  return name;
}

// A property as raw bytes (8-bit) or 32-bit items, read as soon as the window is seen: the
// first window may be gone a few milliseconds later.
std::vector<long> Property32(Display* display, Window window, const char* name) {
  const Atom atom = XInternAtom(display, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, atom, 0, 64, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* items = reinterpret_cast<const long*>(data);
      values.assign(items, items + count);
    }
    XFree(data);
  }
  return values;
}

// What a window manager reads from a newly mapped window.
void DescribeFirstWindow(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  std::printf("first_size=%dx%d\n", attributes.width, attributes.height);
  std::printf("first_name=\"%s\"\n", WindowName(display, window).c_str());
  const std::vector<long> motif = Property32(display, window, "_MOTIF_WM_HINTS");
  // flags, functions, decorations, input mode, status; bit 1 of flags says decorations count.
  if (motif.size() >= 3 && (motif[0] & 2) != 0) {
    std::printf("first_decorations=%ld\n", motif[2]);
  } else {
    std::printf("first_decorations=unset\n");
  }
}

// Watches the window's pixels until the deadline; returns when they last changed.
Clock::time_point LastChange(Display* display, Window window, Clock::time_point mapped,
                             Clock::time_point deadline) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  std::vector<char> last;
  Clock::time_point changed = mapped;
  while (Clock::now() < deadline) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    const auto now = Clock::now();
    if (image != nullptr) {
      const std::size_t size =
          static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
      if (last.size() != size || std::memcmp(last.data(), image->data, size) != 0) {
        last.assign(image->data, image->data + size);
        changed = now;
      }
      XDestroyImage(image);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return changed;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return -1;
}

void SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Waits for the child to end; -1 when it is still running after the timeout.
int WaitForExit(pid_t pid, double timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: x11_probe --name NAME [--timeout S] [--settle MS] [--close] "
                 "[--expect-exit CODE] [--first] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  // With --first the probe also stands in for a window manager: windows are mapped only when it
  // maps them, so the first one is described before it is on screen, however briefly it stays.
  XSelectInput(display, root,
               SubstructureNotifyMask | (options->first ? SubstructureRedirectMask : 0));
  XSync(display, False);

  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(options->program[0], options->program.data());
    _exit(127);
  }

  std::optional<Window> mapped;
  bool firstSeen = false;
  const auto deadline = start + std::chrono::duration<double>(options->timeoutSeconds);
  while (!mapped && Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{
            request.x,     request.y,     request.width, request.height, request.border_width,
            request.above, request.detail};
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                         &changes);
        continue;
      }
      if (event.type == MapRequest) {
        if (!firstSeen) {
          firstSeen = true;
          DescribeFirstWindow(display, event.xmaprequest.window);
        }
        XMapWindow(display, event.xmaprequest.window);
        continue;
      }
      if (event.type == MapNotify && WindowName(display, event.xmap.window) == options->name) {
        mapped = event.xmap.window;
        break;
      }
    }
    if (!mapped) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  if (!mapped) {
    std::printf("mapped_ms=none\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return 1;
  }
  const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("mapped_ms=%.1f\n", mappedMs);
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(display, *mapped, root, 0, 0, &x, &y, &child);
  std::printf("mapped_at=%d,%d\n", x, y);

  if (options->settleMs > 0) {
    const auto settled = Clock::now() + std::chrono::milliseconds(options->settleMs);
    const auto complete = LastChange(display, *mapped, Clock::now(), settled);
    std::printf("complete_ms=%.1f\n",
                std::chrono::duration<double, std::milli>(complete - start).count());
    std::printf("rss_kb=%ld\n", ResidentKilobytes(pid));
  }

  bool ok = true;
  if (options->close) {
    SendClose(display, *mapped);
    const int code = WaitForExit(pid, options->timeoutSeconds);
    std::printf("exit=%d\n", code);
    ok = code >= 0 && (!options->expectExit || code == *options->expectExit);
    if (code < 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } else {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  std::fflush(stdout);
  XCloseDisplay(display);
  return ok ? 0 : 1;
}
