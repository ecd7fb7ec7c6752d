/*
 * Turns the words after the program name into an Arguments value. No words opens the window, and a
 * lone --version/-V or --help/-h picks those modes. Anything else must begin with serve,
 * optionally followed by port options that parsePort checks.
 */
#include "app/arguments.h"

#include <charconv>
#include <string>

namespace inkwarden {

const char* const kUsage =
    "usage: inkwarden                    open the window\n"
    "       inkwarden serve [--port N]   serve on http://127.0.0.1:N without a window (default: a free "
    "port)\n"
    "       inkwarden --version          print the version\n";

namespace {

// from_chars must consume the whole text, so "80x", " 80" and "+80" all fail; 0 through 65535
// pass, and 0 means any free port.
Result<int> parsePort(std::string_view text) {
  int port = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
    return Error::badArguments("invalid port: " + std::string(text));
  return port;
}

}  // namespace

Result<Arguments> parseArguments(std::span<const std::string_view> arguments) {
  Arguments parsed;
  if (arguments.empty()) return parsed;
  const std::string_view first = arguments[0];
  if (arguments.size() == 1 && (first == "--version" || first == "-V")) {
    parsed.mode = Arguments::Mode::Version;
    return parsed;
  }
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    parsed.mode = Arguments::Mode::Help;
    return parsed;
  }
  if (first != "serve") return Error::badArguments("unknown argument: " + std::string(first));

  parsed.mode = Arguments::Mode::Serve;
  // Port options may repeat and each one overwrites the last, so "serve --port 1 --port=2" serves
  // on 2.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view value;
    if (argument == "--port") {
      if (i + 1 == arguments.size()) return Error::badArguments("--port needs a number");
      value = arguments[++i];
    } else if (argument.starts_with("--port=")) {
      // Seven is the length of "--port="; an empty rest fails in parsePort.
      value = argument.substr(7);
    } else {
      return Error::badArguments("unknown argument: " + std::string(argument));
    }
    auto port = parsePort(value);
    if (!port) return port.error();
    parsed.port = *port;
  }
  return parsed;
}

}  // namespace inkwarden
