// Reading named arguments out of a call's JSON object, with 400-style errors.
#pragma once

#include <optional>
#include <string>

#include "core/call.h"

namespace inkwarden {

Result<std::string> stringArgument(const Json& args, const char* name);
// Absent or null gives nullopt; any other non-string is an error.
Result<std::optional<std::string>> optionalStringArgument(const Json& args, const char* name);
Result<bool> boolArgument(const Json& args, const char* name);
Result<std::optional<bool>> optionalBoolArgument(const Json& args, const char* name);
// An array of strings.
Result<std::vector<std::string>> stringListArgument(const Json& args, const char* name);

}  // namespace inkwarden
