// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page's OPTIONS section, made from the same option table as --help.
#pragma once

#include <string>
#include <string_view>

namespace zq {

// The options as man(7) text: one .TP entry per option (its other spelling and its value's
// placeholder beside it), under a .SS heading for each part of --help after the first.
std::string ManualOptions();

// Text escaped for man(7): backslashes and minus signs, and a leading '.' or '\''.
std::string RoffEscaped(std::string_view text);

}  // namespace zq
