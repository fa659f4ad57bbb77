// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The program as its main starts it, except that memory runs out once at the next calculation:
// Enter in either box of the calculator fills the dividend with 1000 digits and the divisor
// with 2, and the first allocation through operator new larger than 1024 bytes that follows
// fails with std::bad_alloc, as it does when memory runs out. That is the copy of the
// dividend that the calculation reads; the calculator then shows ｴﾗｰ5 and, once it is closed,
// the error report (error 7). Nothing else on the command line is taken.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/StartApplication.h"
#include "platform/gui/errors/Application.h"

using namespace Qt::StringLiterals;

namespace {

bool armed = false;

void* Allocate(std::size_t size) {
  if (armed && size > 1024) {
    armed = false;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

class RunsOutAtTheNextCalculation final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
      QWidget* calculator = box->window();
      calculator->findChild<QLineEdit*>(u"txtWa"_s)->setText(QString(1000, u'7'));
      calculator->findChild<QLineEdit*>(u"txtWr"_s)->setText(u"2"_s);
      armed = true;
      QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  const std::unique_ptr<gui::Application> app = StartApplication(argc, argv);
  RunsOutAtTheNextCalculation shortOfMemory;
  app->installEventFilter(&shortOfMemory);
  return QApplication::exec();
}
