// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "modules/Module1.h"

#include <QObject>

#include "forms/frmMain.h"
#include "modules/basLib.h"

namespace Module1 {

// The calculator is loaded while the splash is still up, and shown only after the splash has been
// deleted.
void Main() {
  basLib::SetHelpFile();
  basLib::ShowSplash(0, 12);
  frmMain* calculator = LoadMainForm();
  basLib::CloseSplash();
  calculator->show();
}

frmMain* LoadMainForm() {
  auto* calculator = new frmMain();
  // The calculator is also the context object, so the connection goes with it.
  QObject::connect(calculator, &frmMain::VersionInfoRequested, calculator,
                   &basLib::ShowVersionInfo);
  return calculator;
}

}  // namespace Module1
