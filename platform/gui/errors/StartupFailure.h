#pragma once

#include <QtGlobal>

namespace gui {

// While it lives (around the making of the application object), a start without any display
// ends with a short message and exit code 1 instead of Qt's abort (exit code 134) with its
// advice to reinstall. Qt's own messages of the attempt are shown only if the start succeeds.
class NoDisplayExit {
 public:
  NoDisplayExit();
  ~NoDisplayExit();
  NoDisplayExit(const NoDisplayExit&) = delete;
  NoDisplayExit& operator=(const NoDisplayExit&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace gui
