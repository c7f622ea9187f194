// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps setup.zdq and the named setups of the FILE bar.
#pragma once

#include <string>
#include <vector>

#include "pc/files.h"

namespace zq {

// The setup folder for a start in a folder holding `current_files`: empty (the current folder
// itself) when one of them is setup.zdq or one of the four catalogues, as DOS names (letter
// case ignored), so the program goes on working there as the DOS program did. Otherwise
// $XDG_CONFIG_HOME/zodique, or $HOME/.config/zodique when XDG_CONFIG_HOME is unset, empty or
// relative; empty when neither gives an absolute folder.
std::string ChooseSetupFolder(const std::vector<FolderEntry>& current_files,
                              const char* xdg_config_home, const char* home);

// Chooses the setup folder for the process's current folder and environment and hands it to
// the virtual PC's files, so every later read, save and listing of the program's own files
// happens there, and removes from it the temporaries of saves killed more than a minute ago
// (RemoveStaleSaveTemporaries). Returns the folder (empty: the current folder).
std::string UseSetupFolder();

}  // namespace zq
