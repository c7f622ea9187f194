#include "frontend/headless_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frontend/png_writer.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

bool HeadlessHost::SetScript(const std::string& keys, std::string& error) {
  std::vector<ScriptStep> steps;
  if (!ParseKeyScript(keys, steps, error)) return false;
  steps_.assign(steps.begin(), steps.end());
  wait_left_ms_ = 0;
  return true;
}

bool HeadlessHost::SetRecordDirectory(const std::string& directory, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec || !std::filesystem::is_directory(directory, ec)) {
    error = "cannot make the directory " + directory + (ec ? ": " + ec.message() : "");
    return false;
  }
  record_dir_ = directory;
  return true;
}

void HeadlessHost::Present() {
  if (record_dir_.empty() || !record_error_.empty()) return;
  const uint64_t generation = DisplayGeneration();
  if (last_recorded_ && *last_recorded_ == generation) return;
  last_recorded_ = generation;
  char name[32];
  std::snprintf(name, sizeof name, "%04d.png", pictures_ + 1);
  const std::string path = (std::filesystem::path(record_dir_) / name).string();
  std::string error;
  if (!WritePng(path, RenderShownPage(true), true, error)) {
    record_error_ = error;
    return;
  }
  ++pictures_;
}

void HeadlessHost::Wait(int max_ms) {
  Present();
  const int64_t step = std::max(max_ms, 1);
  if (wait_left_ms_ == 0 && !steps_.empty() && !KeyAvailable()) {
    if (steps_.front().is_wait) {
      wait_left_ms_ = steps_.front().wait_ms;
    } else {
      PushKey(steps_.front().key);
      steps_.pop_front();
      return;
    }
    steps_.pop_front();
  }
  if (wait_left_ms_ > 0) {
    const int64_t advance = std::min(step, wait_left_ms_);
    AdvanceFakeClock(advance);
    wait_left_ms_ -= advance;
    return;
  }
  if (steps_.empty() && !KeyAvailable()) RequestShutdown();
  // Time goes on while the program waits, also once the script is used up.
  AdvanceFakeClock(step);
}

void StartHeadlessClock(const std::optional<CivilDateTime>& clock) {
  if (!clock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SetFakeClock(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec);
    return;
  }
  SetFakeClock(clock->date.year, clock->date.month, clock->date.day, clock->time.hour,
               clock->time.minute, clock->time.second);
}

std::string ShownPageText() {
  std::string text;
  const int page = ShownPage();
  for (int row = 0; row < TextRows(); ++row) {
    std::string line;
    for (int col = 0; col < TextColumns(); ++col) {
      const uint8_t c = ReadTextCell(page, row, col).character;
      if (c >= 32 && c <= 126)
        line += static_cast<char>(c);
      else if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223))
        line += '#';
      else
        line += '?';
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

bool WriteShownPageText(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = ShownPageText();
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !ok) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace zq
