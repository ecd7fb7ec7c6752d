/*
 * Carries JSON lines from a worker to a reader over a Unix socket pair. The mutex keeps concurrent
 * lines whole and ordered; the first failed send closes the writing end, after which every line
 * returns false.
 */
#include "core/event_stream.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace inkwarden {

bool EventWriter::writeLine(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!sink_) return false;
  std::string text = line + "\n";
  std::size_t sent = 0;
  // send may take part of the line, so it loops until all bytes are out; EINTR just retries.
  while (sent < text.size()) {
    // MSG_NOSIGNAL: a page that went away must not end the program with SIGPIPE.
    ssize_t n = ::send(sink_.get(), text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      sink_.reset();
      return false;
    }
    sent += std::size_t(n);
  }
  return true;
}

bool EventWriter::event(const std::string& json) { return writeLine(json); }

// The stream closes even when the last line could not be sent.
void EventWriter::finish(const std::string& resultJson) {
  writeLine("{\"done\":" + resultJson + "}");
  std::lock_guard lock(mutex_);
  sink_.reset();
}

void EventWriter::fail(const std::string& message) {
  nlohmann::json line{{"error", message}};
  // Invalid UTF-8 in the message is replaced instead of throwing.
  writeLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  std::lock_guard lock(mutex_);
  sink_.reset();
}

Result<std::pair<EventStream, std::shared_ptr<EventWriter>>> openEventStream() {
  // Each end is half shut so it is one-way; a send blocked for 30 seconds fails and closes the
  // writer like any send error.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    return Error::failed(std::string("cannot open an event stream: ") + std::strerror(errno));
  ::shutdown(ends[0], SHUT_WR);
  ::shutdown(ends[1], SHUT_RD);
  // A reader that holds the stream but stops reading must not hold the work up for ever.
  timeval patience{30, 0};
  ::setsockopt(ends[1], SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  EventStream stream{std::make_shared<UniqueFd>(ends[0])};
  return std::pair{std::move(stream), std::make_shared<EventWriter>(UniqueFd(ends[1]))};
}

}  // namespace inkwarden
