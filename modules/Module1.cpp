#include "modules/Module1.h"

#include "forms/frmMain.h"

namespace Module1 {

void Main() {
  auto* main = new frmMain();
  main->show();
}

}  // namespace Module1
