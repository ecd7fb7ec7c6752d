/*
 * Reads typed values from a call's argument object, turning a missing or mistyped member into a
 * bad-arguments error naming the argument. Absent and null members are treated alike: required
 * readers report them missing, optional ones return nullopt.
 */
#include "core/args.h"

namespace inkwarden {

namespace {

// Null counts as absent, so {"name": null} reads like an object without "name".
const Json* find(const Json& args, const char* name) {
  auto it = args.find(name);
  return it == args.end() || it->is_null() ? nullptr : &*it;
}

Error wrongType(const char* name, const char* type) {
  return Error::badArguments(std::string("argument ") + name + " must be " + type);
}

Error missing(const char* name) { return Error::badArguments(std::string("missing argument: ") + name); }

}  // namespace

Result<std::string> stringArgument(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (value == nullptr) return missing(name);
  if (!value->is_string()) return wrongType(name, "a string");
  return value->get<std::string>();
}

Result<std::optional<std::string>> optionalStringArgument(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return wrongType(name, "a string");
  return std::optional(value->get<std::string>());
}

Result<bool> boolArgument(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (value == nullptr) return missing(name);
  if (!value->is_boolean()) return wrongType(name, "true or false");
  return value->get<bool>();
}

Result<std::optional<bool>> optionalBoolArgument(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (value == nullptr) return std::optional<bool>();
  if (!value->is_boolean()) return wrongType(name, "true or false");
  return std::optional(value->get<bool>());
}

Result<std::vector<std::string>> stringListArgument(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (value == nullptr) return missing(name);
  if (!value->is_array()) return wrongType(name, "a list of strings");
  std::vector<std::string> list;
  // All or nothing: the first non-string item fails the whole list with the same message as a
  // non-array; an empty array gives an empty list.
  for (const auto& item : *value) {
    if (!item.is_string()) return wrongType(name, "a list of strings");
    list.push_back(item.get<std::string>());
  }
  return list;
}

}  // namespace inkwarden
