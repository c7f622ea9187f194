// SPDX-License-Identifier: GPL-3.0-or-later
// The front-end for runs without a window: scripted keys, the fake clock, pictures of the
// shown page as PNG files and a text dump of its cells.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "frontend/host_support.h"
#include "frontend/key_script.h"
#include "pc/host.h"

namespace zq {

class HeadlessHost : public Host {
 public:
  // The scripted keys (see key_script.h). False with a one-line cause for a bad script.
  bool SetScript(const std::string& keys, std::string& error);
  // Writes every newly shown page to DIR/0001.png, DIR/0002.png, ... (the directory is made
  // when missing, but only it: its parent must exist). False with a one-line cause when the
  // directory cannot be made.
  bool SetRecordDirectory(const std::string& directory, std::string& error);

  // Writes the shown page to the record directory when it changed since the last picture.
  void Present() override;
  // The program looks at the keyboard: when it has shown the page since the last scripted step
  // was taken and the page has not changed since (so a chart is finished before a key comes),
  // no key is waiting and the next step is a key, that key is put into the keyboard queue.
  void Pump() override;
  // Presents, then: a running wait token moves the fake clock on by up to `max_ms`; else, when
  // no key is waiting, the next scripted key is put into the keyboard queue (at most one per
  // call); when the script is used up, the program is asked to end.
  void Wait(int max_ms) override;

  bool ScriptFinished() const { return steps_.empty() && wait_left_ms_ == 0; }
  int PicturesWritten() const { return pictures_; }
  // The first failure to write a picture (recording stops there); empty when none.
  const std::string& RecordError() const { return record_error_; }

 private:
  void WaitStep(int max_ms);

  std::deque<ScriptStep> steps_;
  int64_t wait_left_ms_ = 0;
  bool shown_since_step_ = false;
  uint64_t shown_generation_ = 0;
  bool in_wait_ = false;
  std::string record_dir_;
  std::optional<uint64_t> last_recorded_;
  int pictures_ = 0;
  std::string record_error_;
};

// Writes ShownPageText() to `path` through the file service (output_file.h). False with a
// one-line cause on failure.
bool WriteShownPageText(const std::string& path, std::string& error);

}  // namespace zq
