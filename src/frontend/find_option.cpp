// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/find_option.h"

#include <cstdio>
#include <string>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/find_centre.h"

namespace zq {

namespace {

// How many of the nearest names an unknown name's line offers.
constexpr std::size_t kNearestOffered = 5;

}  // namespace

bool LookUpFindOption(const Options& options, NameMatch& match) {
  // The temporary string from value_or lives as long as this reference; without --find the name
  // looked up is empty.
  const std::string& name = options.find.value_or("");
  if (LookUpName(name, match)) return true;
  std::fprintf(stderr, "zodique: --find: %s\n", UnknownNameLine(name, kNearestOffered).c_str());
  return false;
}

bool PrepareFindOption(const Options& options) {
  if (!options.find) return true;
  AllocateStarBlocks();
  LoadCatalogues();
  NameMatch match;
  // An unknown name ends here, its line already written, before a centre is asked for, so no
  // request is left behind.
  if (!LookUpFindOption(options, match)) return false;
  RequestCentreOn(match, true);
  return true;
}

}  // namespace zq
