// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "app/MainWindowOptions.h"

namespace gui {
class Application;
}

// Everything the program does before its event loop runs: the application object, whose event
// delivery is the last-chance handler for untrapped errors (on Linux, Qt options that the
// platform in use does not take end the program with exit code 2 here); where the executable
// lives; the font and icon that message boxes share with the windows; the user's number signs;
// Qt's Japanese texts; the left-to-right direction; then Module1::Main under the same last-chance
// handler, with the caption and place the command line asks for the calculator.
std::unique_ptr<gui::Application> StartApplication(int& argc, char** argv,
                                                   const MainWindowOptions& mainWindow = {});
