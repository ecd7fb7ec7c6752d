// The permission tables, fixed at build time: which window may call which operation, on which paths.
#pragma once

#include <span>
#include <string_view>

#include "core/call.h"

namespace inkwarden {

struct Permission {
  std::string_view window;
  std::string_view service;
  std::string_view operation;
  PathScope scope;
};

std::span<const Permission> permissionTable();

// nullptr when nothing allows the call.
const Permission* findPermission(std::string_view window, std::string_view service,
                                 std::string_view operation);

}  // namespace inkwarden
