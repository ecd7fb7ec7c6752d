// Opens an https address in the system's browser (the release page); nothing else leaves the program.
#pragma once

#include "core/call.h"

namespace inkwarden {

// openUrl {url}: an address opensInBrowser accepts; hands it to xdg-open without waiting for the browser.
CallResult callOpenerService(const Call& call);

}  // namespace inkwarden
