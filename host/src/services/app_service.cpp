#include "services/app_service.h"

#include "core/folders.h"

#ifndef INKWARDEN_BUNDLE_TYPE
#define INKWARDEN_BUNDLE_TYPE "source"
#endif

namespace inkwarden {

const char* bundleType() { return INKWARDEN_BUNDLE_TYPE; }

CallResult callAppService(const Call& call) {
  const auto& op = call.operation;
  if (op == "version") return jsonResult(kVersion);
  if (op == "name") return jsonResult(kProductName);
  if (op == "identifier") return jsonResult(kIdentifier);
  // The host is its own shell: its version is the program's.
  if (op == "shellVersion") return jsonResult(kVersion);
  if (op == "bundleType") return jsonResult(INKWARDEN_BUNDLE_TYPE);
  return Error::failed("unknown operation: app." + op);
}

}  // namespace inkwarden
