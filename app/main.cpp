#include <QApplication>
#include <memory>

#include "app/StartApplication.h"
#include "platform/gui/errors/Application.h"

int main(int argc, char** argv) {
  const std::unique_ptr<gui::Application> app = StartApplication(argc, argv);
  return QApplication::exec();
}
