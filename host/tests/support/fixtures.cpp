/*
 * Builds in-memory asset tables for router tests and turns the callback-based dispatch and handle
 * calls into blocking ones. FixtureAssets sorts its files, Brotli-compresses each at quality 5
 * into one shared blob, and records each entry's offset, compressed size and original size.
 * Entries are pointed at the object's own path strings only at the end.
 */
#include "support/fixtures.h"

#include <brotli/encode.h>

#include <algorithm>
#include <future>
#include <stdexcept>

namespace inkwarden::testing {

FixtureAssets::FixtureAssets(Files files) {
  // Sorting the pairs orders the entries by path.
  std::sort(files.begin(), files.end());
  paths_.reserve(files.size());
  for (const auto& [path, content] : files) {
    // The buffer gets the encoder's worst-case bound plus slack; size goes in as the room
    // available and comes back as the bytes written.
    std::string compressed(BrotliEncoderMaxCompressedSize(content.size()) + 16, '\0');
    std::size_t size = compressed.size();
    if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                               reinterpret_cast<const std::uint8_t*>(content.data()), &size,
                               reinterpret_cast<std::uint8_t*>(compressed.data())))
      throw std::runtime_error("brotli failed");
    paths_.push_back(path);
    entries_.push_back({{}, blob_.size(), size, content.size()});
    blob_.append(compressed, 0, size);
  }
  // Paths are attached only after every push_back, so no later growth of paths_ can move the
  // strings the entries point at.
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].path = paths_[i];
  table_ = {entries_, {reinterpret_cast<const unsigned char*>(blob_.data()), blob_.size()}};
}

FixtureAssets routeAssets() {
  return FixtureAssets(FixtureAssets::Files{
      {"/index.html", "<!doctype html><title>start</title>"},
      {"/settings.html", "<!doctype html><title>settings</title>"},
      {"/novelas.html", "<!doctype html><title>novelas</title>"},
      {"/novelas/editor.html", "<!doctype html><title>editor</title>"},
      {"/docs/index.html", "<!doctype html><title>docs</title>"},
      {"/assets/app.js", "console.log('app')"},
      {"/a b.txt", "spaced"},
  });
}

CallResult callAndWait(Services& services, Call call) {
  std::promise<CallResult> promise;
  auto future = promise.get_future();
  // future.get() blocks until the callback sets the value, which keeps the promise alive for
  // however long the callback takes.
  services.dispatch(std::move(call), [&promise](CallResult result) { promise.set_value(std::move(result)); });
  return future.get();
}

Response handleAndWait(const Router& router, Request request, const Caller& caller) {
  std::promise<Response> promise;
  auto future = promise.get_future();
  router.handle(std::move(request), caller,
                [&promise](Response response) { promise.set_value(std::move(response)); });
  return future.get();
}

}  // namespace inkwarden::testing
