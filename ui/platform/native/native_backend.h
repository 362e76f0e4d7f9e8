// The backend of the real program: the graphics window through SDL2 and the
// text console (the file selector before the window opens) through ncurses.
#pragma once

#include <memory>

#include "ui/platform/platform.h"

std::unique_ptr<PlatformBackend> makeNativeBackend();
