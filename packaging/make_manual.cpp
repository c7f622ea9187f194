// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the manual page: the template with its marker line replaced by the options of the
// program's own option table (the table --help is printed from).
//
//   make_manual TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "frontend/manual.h"

namespace {
constexpr const char* kMarker = ".\\\" (the options of the option table)";
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kMarker) {
      page << zq::ManualOptions();
      placed = true;
    } else {
      page << line << '\n';
    }
  }
  if (!placed) {
    std::cerr << "make_manual: no line \"" << kMarker << "\" in " << argv[1] << "\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  out << page.str();
  out.close();
  if (!out) {
    std::cerr << "make_manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
