// romwright-sample OUT [--headerless]: writes the sample ROM.
#include <iostream>
#include <string>

#include "tools/sample/sample.h"
#include "ui/platform/platform.h"

int main(int argc, char** argv) {
  std::string out;
  bool headerless = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headerless") {
      headerless = true;
    } else if (out.empty() && !arg.empty() && arg[0] != '-') {
      out = arg;
    } else {
      // A second name, an unknown option or an empty argument discards the name already taken, so
      // the test after the loop prints the usage and exits with 64.
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: romwright-sample OUT [--headerless]\n";
    return 64;
  }
  // The ROM is complete in memory before replaceFile is called.
  if (!replaceFile(out, buildSampleRom(headerless))) {
    std::cerr << "romwright-sample: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}
