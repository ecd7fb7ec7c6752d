// Answers that arrive piece by piece: a service hands back the reading end of a socket and keeps writing
// JSON lines into the other end while it works (download progress, backup steps). The router sends the
// lines on as they come, in order; the last one says how the work ended.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/result.h"
#include "core/unique_fd.h"

namespace inkwarden {

// The reading end, as a call's result. The transport reads it until the end of the stream.
struct EventStream {
  std::shared_ptr<UniqueFd> source;
};

// The writing end: one JSON object per line. Closing it (the destructor) ends the answer.
class EventWriter {
 public:
  EventWriter() = default;
  explicit EventWriter(UniqueFd sink) : sink_(std::move(sink)) {}

  // False once the reader has gone away; the work may go on, nobody hears it.
  bool event(const std::string& json);
  // The last line: {"done": result} or {"error": message}. Closes the stream.
  void finish(const std::string& resultJson);
  void fail(const std::string& message);

 private:
  bool writeLine(const std::string& line);
  std::mutex mutex_;
  UniqueFd sink_;
};

// A connected pair: the stream for the answer, the writer for the work.
Result<std::pair<EventStream, std::shared_ptr<EventWriter>>> openEventStream();

}  // namespace inkwarden
