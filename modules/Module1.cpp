#include "modules/Module1.h"

#include "forms/frmMain.h"
#include "modules/basLib.h"

namespace Module1 {

void Main() {
  basLib::SetHelpFile();
  basLib::ShowSplash(0, 12);
  // The window system owns the calculator from here; closing it ends the process.
  auto* calculator = new frmMain();
  basLib::CloseSplash();
  calculator->show();
}

}  // namespace Module1
