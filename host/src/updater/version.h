// Semantic versions as releases are numbered: 1.0.10 is newer than 1.0.9, 1.1.0-rc1 older than 1.1.0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace inkwarden {

struct Version {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // the dot-separated identifiers after '-'
};

// "1.2.3", "v1.2.3", "1.2.3-rc.1", "1.2.3+build" (build metadata is ignored).
Result<Version> parseVersion(std::string_view text);

// <0, 0, >0 as a is older than, the same as, newer than b (precedence rules of semantic versioning).
int compareVersions(const Version& a, const Version& b);

}  // namespace inkwarden
