// SPDX-License-Identifier: GPL-3.0-or-later
// --find NAME: the object of the name among the loaded catalogues.
#pragma once

#include "core/name_index.h"
#include "frontend/command_line.h"

namespace zq {

// The exit code of a name that no object has.
constexpr int kUnknownNameExit = 2;

// The object that --find names, looked up in the loaded tables (LoadCatalogues has run). True
// with the object in `match`; false for a name that no object has, after one line on the
// standard error output with the nearest names.
bool LookUpFindOption(const Options& options, NameMatch& match);

// For the window and headless runs, before the program starts: reads the catalogues (the
// program reads them again as it always does), looks the name up and asks for the first
// chart to be centred on it. True without --find; false for an unknown name (the line
// written).
bool PrepareFindOption(const Options& options);

}  // namespace zq
