// Opens an https address in the system's browser (the release page); nothing else leaves the program.
#pragma once

#include <string>

#include "core/call.h"

namespace inkwarden {

// openUrl {url}: https only; hands the address to xdg-open without waiting for the browser.
CallResult callOpenerService(const Call& call);

// The address as it may be opened: https, no blanks or control characters.
bool isOpenableAddress(const std::string& url);

}  // namespace inkwarden
