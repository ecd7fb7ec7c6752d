// Checking a minisign signature (https://jedisct1.github.io/minisign/) with libsodium. Only the prehashed
// algorithm "ED" (Ed25519 over the BLAKE2b-512 of the file) is accepted; the key id, the signature and
// the global signature over the trusted comment must all hold.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

// `publicKeyFile` and `signatureFile` are the texts of the .pub and .sig files; `data` is the signed file.
// On success gives the trusted comment.
Result<std::string> verifyMinisign(std::string_view publicKeyFile, std::string_view signatureFile,
                                   std::string_view data);

// Standard base64 (with padding) to bytes; nullopt-like failure for anything else.
Result<std::string> decodeBase64(std::string_view text);

}  // namespace inkwarden
