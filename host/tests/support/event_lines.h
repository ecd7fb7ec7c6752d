// Reading an event stream the way the bridge's client does: one JSON object per line, until the end.
#pragma once

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/call.h"

namespace inkwarden::testing {

class EventLines {
 public:
  explicit EventLines(const Output& output) : fd_(std::get<EventStream>(output.value).source->get()) {}
  // The next line, or nullopt at the end of the stream.
  std::optional<Json> next() {
    for (;;) {
      auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return Json::parse(line);
      }
      char chunk[4096];
      ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, std::size_t(n));
    }
  }
  // Reads to the end; gives the last line (done or error).
  Json last() {
    Json final;
    while (auto line = next()) final = *line;
    return final;
  }

 private:
  int fd_;
  std::string buffer_;
};

}  // namespace inkwarden::testing
