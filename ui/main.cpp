// The editor on the SDL2 window, with the ncurses console for its file
// selector.
#include "rom/game_data.h"
#include "ui/platform/native/native_backend.h"
#include "ui/shell.h"

int main() {
  installBackend(makeNativeBackend());
  static GameData gd;
  runMain(gd);
}
