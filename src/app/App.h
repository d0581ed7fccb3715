#pragma once

#include "app/CommandLine.h"

namespace Orvane {

// Runs the game as the command line asks; returns the exit status.
int RunApp(const CommandLine& commandLine);

} // namespace Orvane
