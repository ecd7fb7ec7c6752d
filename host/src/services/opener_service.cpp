#include "services/opener_service.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "core/args.h"
#include "core/request_guard.h"

extern char** environ;

namespace inkwarden {

CallResult callOpenerService(const Call& call) {
  if (call.operation != "openUrl") return Error::failed("unknown operation: opener." + call.operation);
  auto url = stringArgument(call.args, "url");
  if (!url) return url.error();
  if (!opensInBrowser(*url)) return Error::badArguments("only https addresses can be opened: " + *url);
  // The shell puts xdg-open in the background and returns at once; the address is its argument, never
  // part of the command text.
  std::string script = "xdg-open \"$1\" >/dev/null 2>&1 &";
  std::string shell = "/bin/sh", dashC = "-c", name = "inkwarden-open", address = *url;
  char* argv[] = {shell.data(), dashC.data(), script.data(), name.data(), address.data(), nullptr};
  pid_t child = 0;
  int rc = ::posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ);
  if (rc != 0) return Error::failed(std::string("cannot open the address: ") + std::strerror(rc));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return jsonResult(nullptr);
}

}  // namespace inkwarden
