/*
 * Creates the per-start secret from getrandom, retrying short reads and EINTR until all 32 bytes
 * are filled, and compares candidates against it.
 */
#include "core/secret.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace inkwarden {

Result<std::string> makeSecret() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error::failed(std::string("cannot get random bytes: ") + std::strerror(errno));
    }
    filled += std::size_t(got);
  }
  // Each byte becomes two digits, high nibble first: 0x3a gives "3a".
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (unsigned char byte : bytes) {
    secret += kHex[byte >> 4];
    secret += kHex[byte & 0xf];
  }
  return secret;
}

bool secretMatches(std::string_view secret, std::string_view candidate) {
  // A length mismatch returns at once, so timing reveals only whether the lengths match.
  if (secret.empty() || candidate.size() != secret.size()) return false;
  // volatile and the OR accumulation keep the loop visiting every byte instead of stopping at the
  // first difference.
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i)
    difference =
        difference | (static_cast<unsigned char>(secret[i]) ^ static_cast<unsigned char>(candidate[i]));
  return difference == 0;
}

}  // namespace inkwarden
