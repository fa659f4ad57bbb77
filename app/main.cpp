#include <QApplication>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/StartApplication.h"
#include "platform/gui/errors/Application.h"

int main(int argc, char** argv) {
#ifndef _WIN32
  if (const std::optional<int> exitCode = AnswerInformationRequest(argc, argv)) {
    return *exitCode;
  }
#endif
  const std::unique_ptr<gui::Application> app = StartApplication(argc, argv);
  return QApplication::exec();
}
