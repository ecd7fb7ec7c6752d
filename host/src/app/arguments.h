// The command line: inkwarden | inkwarden serve [--port N] | inkwarden --version
#pragma once

#include <span>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

struct Arguments {
  enum class Mode { Window, Serve, Version, Help };
  Mode mode = Mode::Window;
  int port = 0;  // serve mode; 0 takes any free port
};

// The arguments after the program name; a bad one gives a BadArguments error naming it.
Result<Arguments> parseArguments(std::span<const std::string_view> arguments);

extern const char* const kUsage;

}  // namespace inkwarden
