// SPDX-License-Identifier: GPL-3.0-or-later
// Faults found by fuzzing the setup file, each with the smallest case that shows it.
#include <gtest/gtest.h>

#include <string>

#include "core/program_state.h"
#include "settings/setup_file.h"

namespace zq {
namespace {

void ReadText(const std::string& text) {
  SetDefaultSetup();
  ReadSetup(text);
  ApplySetupValues();
}

// A magnification of hundreds of digits was cut short when written, and read back as another
// value.
TEST(SetupFileRegression, HugeMagnificationIsWrittenInFull) {
  ResetProgramState();
  ReadText("magnification= 1e308\n");
  const std::string saved = SetupText();
  ReadText(saved);
  EXPECT_EQ(magnification, 1e308);
  EXPECT_EQ(SetupText(), saved);
}

}  // namespace
}  // namespace zq
