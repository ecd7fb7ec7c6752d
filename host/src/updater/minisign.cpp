/*
 * Checks a minisign signature with libsodium. The key is taken from the second line of the .pub
 * text and the signature from the second line of the .sig text, then the algorithm tag and key id
 * are checked. Next, Ed25519 is verified over the BLAKE2b-512 hash of the data, and after that the
 * global signature over the file signature plus the trusted comment. The trusted comment is
 * returned only when both verifications pass.
 */
#include "updater/minisign.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace inkwarden {

namespace {

// With these sizes a decoded key is 2+8+32 = 42 bytes and a decoded signature line is 2+8+64 = 74
// bytes.
constexpr std::size_t kKeyIdSize = 8;
constexpr std::size_t kPublicKeySize = crypto_sign_PUBLICKEYBYTES;  // 32
constexpr std::size_t kSignatureSize = crypto_sign_BYTES;           // 64
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// A trailing newline adds no empty last line: "a\nb\n" gives {"a","b"}, while "a\n\nb" gives
// {"a","","b"}. Empty text gives no lines. Dropping '\r' lets CRLF files parse the same way.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> found;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    found.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return found;
}

Error invalid(const std::string& why) { return Error::failed("invalid signature: " + why); }

}  // namespace

// The buffer of size/4*3+3 bytes is always larger than the decoded length; for example, 56
// characters allow 45 bytes for at most 42. Spaces, CR and LF inside the text are skipped. The
// `end` check rejects input where decoding stopped before the last character.
Result<std::string> decodeBase64(std::string_view text) {
  if (sodium_init() < 0) return Error::failed("libsodium cannot start");
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        " \r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return Error::badArguments("not valid base64");
  bytes.resize(length);
  return bytes;
}

Result<std::string> verifyMinisign(std::string_view publicKeyFile, std::string_view signatureFile,
                                   std::string_view data) {
  if (sodium_init() < 0) return Error::failed("libsodium cannot start");

  auto keyLines = lines(publicKeyFile);
  if (keyLines.size() < 2) return invalid("the public key is not a minisign key file");
  auto key = decodeBase64(keyLines[1]);
  // The key layout is the two-byte algorithm "Ed", an 8-byte key id, then the 32-byte public key.
  if (!key || key->size() != 2 + kKeyIdSize + kPublicKeySize || key->compare(0, 2, "Ed") != 0)
    return invalid("the public key is not a minisign Ed25519 key");

  auto signatureLines = lines(signatureFile);
  if (signatureLines.size() < 4 || !signatureLines[2].starts_with(kTrustedPrefix))
    return invalid("not a minisign signature file");
  auto signature = decodeBase64(signatureLines[1]);
  if (!signature || signature->size() != 2 + kKeyIdSize + kSignatureSize)
    return invalid("malformed signature line");
  // "Ed" signs the file itself, which minisign keeps only for old files; only the prehashed form is taken.
  if (signature->compare(0, 2, "ED") != 0) return invalid("only prehashed (ED) signatures are accepted");
  // Compares bytes 2 to 9 of both blobs, which hold the key id.
  if (signature->compare(2, kKeyIdSize, *key, 2, kKeyIdSize) != 0)
    return invalid("signed with another key");

  const auto* publicKey = reinterpret_cast<const unsigned char*>(key->data() + 2 + kKeyIdSize);
  const auto* fileSignature = reinterpret_cast<const unsigned char*>(signature->data() + 2 + kKeyIdSize);

  // crypto_generichash_BYTES_MAX is 64, so this is an unkeyed BLAKE2b-512 of the whole data. The
  // signature covers this hash, not the data itself.
  std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                     nullptr, 0);
  if (crypto_sign_verify_detached(fileSignature, hash.data(), hash.size(), publicKey) != 0)
    return invalid("the file does not match its signature");

  // The comment is taken as it stands after the prefix, with any '\r' already removed by lines().
  std::string_view trusted = signatureLines[2].substr(kTrustedPrefix.size());
  auto global = decodeBase64(signatureLines[3]);
  if (!global || global->size() != kSignatureSize) return invalid("malformed global signature");
  // The global signature covers the 64 file-signature bytes followed by the comment, so a comment
  // cannot be moved onto another file's signature.
  std::string signed_(reinterpret_cast<const char*>(fileSignature), kSignatureSize);
  signed_.append(trusted);
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                  reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size(),
                                  publicKey) != 0)
    return invalid("the trusted comment does not match its signature");
  return std::string(trusted);
}

}  // namespace inkwarden
