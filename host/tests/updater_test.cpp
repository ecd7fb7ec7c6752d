/*
 * Tests the updater: version parsing and ordering, minisign verification with keys and signatures
 * made by the minisign tool, and UpdaterService against a LocalHttpServer that serves both the
 * feed and the program file. The fixture writes an old program into a folder of its own. Each test
 * sets the server's replies, builds a service, calls "check" and then "downloadAndInstall", and
 * reads the streamed events through EventLines. Failure cases check the error text and that only
 * the old program is left in its folder.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "services/updater_service.h"
#include "support/event_lines.h"
#include "support/file_checks.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "updater/install.h"
#include "updater/minisign.h"
#include "updater/version.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::EventLines;
using testing::LocalHttpServer;
using testing::readText;
using testing::Reply;
using testing::statusLine;

// sodium_base64_encoded_len counts a terminating NUL, so 3 bytes give 5: four characters plus the
// NUL, which the resize drops.
std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// The permissions are set after the temporary stream has closed, so a mode without owner write
// still lets the text be written first.
void write(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

// std::system returns the command's wait status, which is 0 only when the shell ran and the
// command exited with 0.
int run(const std::string& command) { return std::system(command.c_str()); }

TEST(Versions, CompareAsReleasesAreNumbered) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Each pair is checked both ways below. A leading "v" must be accepted, and numbers compared as
  // numbers (10 after 9). A pre-release must come before its release, and numeric pre-release
  // identifiers before alphanumeric ones. Build metadata after "+" is ignored.
  const std::vector<Case> cases{
      {"1.0.10", "1.0.9", 1},        {"1.0.3", "1.0.3", 0},          {"v1.1.0", "1.0.99", 1},
      {"2.0.0", "10.0.0", -1},       {"1.1.0-rc.1", "1.1.0", -1},    {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.beta", "1.0.0-beta", -1}, {"1.0.0-rc.2", "1.0.0-rc.11", -1}, {"1.0.0-2", "1.0.0-rc", -1},
      {"1.0.3+build.7", "1.0.3", 0},
  };
  for (const auto& c : cases) {
    auto a = parseVersion(c.a), b = parseVersion(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(compareVersions(*a, *b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(compareVersions(*b, *a), -c.order) << c.b << " vs " << c.a;
  }
  // These must be rejected: empty text, fewer or more than three numbers, a non-numeric part, a
  // leading zero, an empty pre-release, and an empty identifier within one.
  for (const char* bad : {"", "1.0", "1.0.x", "01.0.0", "1.0.0-", "1.0.0-a..b", "1.0.0.0"})
    EXPECT_FALSE(parseVersion(bad)) << bad;
}

// Keys and signatures made by Debian's minisign, as a release would be signed.
class Signer {
 public:
  explicit Signer(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder);
    // -G makes a key pair, -W leaves the secret key without a password so signing needs no prompt,
    // and -f overwrites keys from an earlier run.
    EXPECT_EQ(run("minisign -G -W -f -p " + (folder / "key.pub").string() + " -s " + (folder / "key.sec").string() +
                  " >/dev/null 2>&1"),
              0);
  }
  std::string publicKey() const { return base64(readText(folder_ / "key.pub")); }
  // base64 of the .minisig file for `bytes`.
  std::string sign(const std::string& bytes, const std::string& comment = "inkwarden 1.0.4") const {
    fs::path file = folder_ / "artefact";
    write(file, bytes);
    // Every call reuses the file name "artefact", so each signature replaces the previous one; the
    // text given with -t is the trusted comment.
    EXPECT_EQ(run("minisign -S -s " + (folder_ / "key.sec").string() + " -m " + file.string() + " -t '" + comment +
                  "' >/dev/null 2>&1"),
              0);
    return base64(readText(folder_ / "artefact.minisig"));
  }

 private:
  fs::path folder_;
};

TEST(Minisign, OnlyTheWholeSignatureOfTheRightKeyHolds) {
  testing::TempFolder home;
  Signer signer(home / "one"), other(home / "two");
  const std::string data = "the new program";
  // Undoes the base64 that Signer adds, giving the text of the key and signature files; the
  // dereference assumes decoding succeeded.
  auto text = [](const std::string& b64) { return *decodeBase64(b64); };
  const std::string key = text(signer.publicKey());
  const std::string signature = text(signer.sign(data));
  ASSERT_TRUE(verifyMinisign(key, signature, data));

  // Splits on newlines without keeping a final empty piece, so joined() rebuilds the same text
  // with every line ending in a newline.
  auto lines = [](std::string s) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
      auto end = s.find('\n', at);
      out.push_back(s.substr(at, end - at));
      at = end == std::string::npos ? s.size() : end + 1;
    }
    return out;
  };
  auto joined = [](const std::vector<std::string>& l) {
    std::string s;
    for (const auto& line : l) s += line + "\n";
    return s;
  };
  auto withTrusted = [&](const std::string& comment) {
    auto l = lines(signature);
    // Index 2 is the trusted comment line; only its text changes, and the signatures on the other
    // lines stay as signed.
    l[2] = "trusted comment: " + comment;
    return joined(l);
  };
  auto legacy = [&] {  // the same signature relabelled as the non-prehashed algorithm
    auto l = lines(signature);
    std::string raw = *decodeBase64(l[1]);
    // Only the second byte of the decoded signature line changes and the signature bytes after it
    // stay the same, so any refusal comes from that label alone.
    raw[1] = 'd';
    l[1] = base64(raw);
    return joined(l);
  };
  struct Case {
    const char* what;
    std::string key, signature, data;
  };
  // "the new progran" differs from the signed data only in its last byte.
  const std::vector<Case> refused{
      {"one byte of the file changed", key, signature, "the new progran"},
      {"trusted comment changed", key, withTrusted("inkwarden 9.9.9"), data},
      {"another key's signature", key, text(other.sign(data)), data},
      {"another key", text(other.publicKey()), signature, data},
      {"legacy Ed algorithm", key, legacy(), data},
      {"not a signature file", key, "garbage", data},
  };
  for (const auto& c : refused) EXPECT_FALSE(verifyMinisign(c.key, c.signature, c.data)) << c.what;
}

// A feed on a local server, a program file in a folder of its own, and the updater between them.
class UpdaterTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  LocalHttpServer server;
  // Declared after home because members are built in order and the key folder lies inside it;
  // server and signer are also destroyed before home removes the folder.
  Signer signer{home / "keys"};
  fs::path program = home / "bin" / "inkwarden";
  const std::string oldProgram = "#!/bin/sh\necho 1.0.3\n";
  const std::string newProgram = "#!/bin/sh\necho 1.0.4\n";

  void SetUp() override {
    fs::create_directories(program.parent_path());
    // The uncommon mode, owner all plus group read and execute, lets the install test check that
    // the new file keeps it.
    write(program, oldProgram, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  }

  // An empty feed means this server's /latest.json; the final false is the flag that, set true in
  // the last test, makes downloadAndInstall refuse.
  UpdaterService updater(const std::string& running = "1.0.3", std::string feed = {}) {
    return UpdaterService(UpdaterSettings{feed.empty() ? server.url("/latest.json") : feed, signer.publicKey(), running,
                                          program, false});
  }
  void feed(const std::string& version, const std::string& signature, bool platform = true) {
    Json manifest{{"version", version}, {"notes", "Novedades"}, {"pub_date", "2026-12-01T00:00:00Z"}, {"platforms", Json::object()}};
    // Without an entry for updatePlatform(), the feed offers nothing for this machine, and the
    // cases expect check to report no update.
    if (platform)
      manifest["platforms"][updatePlatform()] = {{"url", server.url("/inkwarden")}, {"signature", signature}};
    // Each call replaces the route, so a service reads whichever feed was set last.
    server.on("/latest.json", Reply{.body = manifest.dump()});
  }
  CallResult call(UpdaterService& service, const char* operation) { return service.call(Call{"updater", operation}); }
  // Checks, then installs; gives the stream's last line.
  Json install(UpdaterService& service) {
    auto checked = call(service, "check");
    EXPECT_TRUE(checked.ok());
    auto started = call(service, "downloadAndInstall");
    // A refused start gets the same {"error": ...} shape as the stream's failure line, so callers
    // test both the same way.
    if (!started) return Json{{"error", started.error().message}};
    return EventLines(*started).last();
  }
};

TEST_F(UpdaterTest, ChecksTheFeedAgainstTheRunningVersion) {
  struct Case {
    const char* running;
    const char* offered;
    bool platform;
    bool expectUpdate;
  };
  const std::vector<Case> cases{
      {"1.0.3", "1.0.4", true, true},  {"1.0.3", "1.0.3", true, false}, {"1.0.9", "1.0.10", true, true},
      {"1.0.10", "1.0.9", true, false}, {"1.0.3", "v1.1.0", true, true}, {"1.0.3", "1.0.4", false, false},
  };
  for (const auto& c : cases) {
    // The feed is set again for every case; in the no-platform case the second call overwrites the
    // first.
    feed(c.offered, "c2ln");
    if (!c.platform) feed(c.offered, "c2ln", false);
    auto service = updater(c.running);
    auto result = call(service, "check");
    ASSERT_TRUE(result.ok()) << result.error().message;
    const Json& update = std::get<Json>(result->value);
    // check gives null when nothing newer can be installed, and an object describing the update
    // otherwise.
    EXPECT_EQ(!update.is_null(), c.expectUpdate) << c.running << " -> " << c.offered;
    if (!update.is_null()) {
      EXPECT_EQ(update["version"], c.offered);
      EXPECT_EQ(update["currentVersion"], c.running);
      // The manifest's notes come back as body and its pub_date as date.
      EXPECT_EQ(update["body"], "Novedades");
      EXPECT_EQ(update["date"], "2026-12-01T00:00:00Z");
      EXPECT_EQ(update["rawJson"]["version"], c.offered);
    }
  }
}

TEST_F(UpdaterTest, AFeedThatFailsIsAnError) {
  server.on("/broken.json", Reply{.statusLine = statusLine(500), .body = "oops"});
  server.on("/text.json", Reply{.body = "<html>no</html>"});
  int closed = 0;
  {
    LocalHttpServer gone;
    closed = std::stoi(gone.url("").substr(std::string("http://127.0.0.1:").size()));
  }
  struct Case {
    std::string feed;
    std::string message;
  };
  // Each expected message is a fragment of the service's own wording; the last case is the only
  // one whose address is not http.
  const std::vector<Case> cases{
      {server.url("/broken.json"), "500"},
      {server.url("/missing.json"), "404"},
      {server.url("/text.json"), "manifiesto"},
      {"http://127.0.0.1:" + std::to_string(closed) + "/latest.json", "No se pudo conectar"},
      {"ftp://example.org/latest.json", "solo https"},
  };
  for (const auto& c : cases) {
    auto service = updater("1.0.3", c.feed);
    auto result = call(service, "check");
    ASSERT_FALSE(result.ok()) << c.feed;
    EXPECT_NE(result.error().message.find(c.message), std::string::npos) << result.error().message;
  }
}

TEST_F(UpdaterTest, InstallsASignedProgramThatThenRuns) {
  server.on("/inkwarden", Reply{.body = newProgram});
  feed("1.0.4", signer.sign(newProgram));
  auto service = updater();
  Json last = install(service);
  ASSERT_TRUE(last.contains("done")) << last.dump();
  EXPECT_EQ(last["done"]["version"], "1.0.4");
  EXPECT_EQ(readText(program), newProgram);
  // The new file keeps the old one's permissions and nothing else is left in the folder.
  EXPECT_EQ(fs::status(program).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // A single entry means no temporary file was left beside the program.
  EXPECT_EQ(std::distance(fs::directory_iterator(program.parent_path()), fs::directory_iterator()), 1);
  // The new program is a shell script that prints 1.0.4 whatever its arguments, so running it
  // shows the replaced file is executable.
  FILE* version = ::popen((program.string() + " --version").c_str(), "r");
  char line[32] = {};
  ASSERT_NE(std::fgets(line, sizeof line, version), nullptr);
  ::pclose(version);
  EXPECT_STREQ(line, "1.0.4\n");
}

TEST_F(UpdaterTest, AnythingWrongLeavesTheOldProgram) {
  const std::string goodSignature = signer.sign(newProgram);
  Signer other(home / "other");
  auto changedComment = [&] {
    std::string sig = *decodeBase64(goodSignature);
    // 18 is the length of "\ntrusted comment: ", so at points at the comment text, which is
    // replaced up to the end of its line.
    auto at = sig.find("\ntrusted comment: ") + 18;
    sig.replace(at, sig.find('\n', at) - at, "inkwarden 9.9.9");
    return base64(sig);
  }();
  std::string tampered = newProgram;
  // Flips the low bit of byte 12, the 'h' of "echo", making it 'i'.
  tampered[12] ^= 1;
  struct Case {
    const char* what;
    Reply artefact;
    std::string signature;
    std::string message;
  };
  // The cut download announces 100 bytes more than it sends, so the connection closes before the
  // promised length.
  const std::vector<Case> cases{
      {"one byte changed", Reply{.body = tampered}, goodSignature, "firma"},
      {"trusted comment changed", Reply{.body = newProgram}, changedComment, "firma"},
      {"another key's signature", Reply{.body = newProgram}, other.sign(newProgram), "firma"},
      {"cut download", Reply{.body = newProgram, .announced = newProgram.size() + 100}, goodSignature, "cortó"},
      {"error status", Reply{.statusLine = statusLine(503), .body = "busy"}, goodSignature, "503"},
  };
  for (const auto& c : cases) {
    // Route, feed and service are all set up afresh for each case, so nothing carries over from
    // the previous one.
    server.on("/inkwarden", c.artefact);
    feed("1.0.4", c.signature);
    auto service = updater();
    Json last = install(service);
    ASSERT_TRUE(last.contains("error")) << c.what << ": " << last.dump();
    EXPECT_NE(last["error"].get<std::string>().find(c.message), std::string::npos) << c.what << ": " << last.dump();
    EXPECT_EQ(readText(program), oldProgram) << c.what;
    // Besides keeping the old contents, the folder must hold only the program, with no partial
    // download left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(program.parent_path()), fs::directory_iterator()), 1) << c.what;
  }
}

TEST_F(UpdaterTest, ReportsTheDownloadPieceByPieceInOrder) {
  // 1000 bytes in pieces of 250 make four pieces, each waiting for one release().
  const std::string artefact(1000, 'x');
  server.on("/inkwarden", Reply{.body = artefact, .pieces = 250});
  feed("1.0.4", signer.sign(artefact));
  auto service = updater();
  ASSERT_TRUE(call(service, "check").ok());
  auto started = call(service, "downloadAndInstall");
  ASSERT_TRUE(started.ok());
  EventLines events(*started);
  // This first release lets the first piece go; Started is read next, then that piece's Progress
  // event without another release.
  server.release();
  auto first = events.next();
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["event"], "Started");
  EXPECT_EQ((*first)["data"]["contentLength"], 1000);
  // Each piece is let go only after the previous one was reported, so every event carries one piece.
  for (int piece = 0; piece < 4; ++piece) {
    // The first piece was released before Started, so here releases start with the second piece,
    // making four releases for four pieces.
    if (piece > 0) server.release();
    auto progress = events.next();
    ASSERT_TRUE(progress);
    EXPECT_EQ((*progress)["event"], "Progress");
    EXPECT_EQ((*progress)["data"]["chunkLength"], 250);
  }
  // After the fourth piece comes Finished, and the stream's last line holds done.
  EXPECT_EQ((*events.next())["event"], "Finished");
  EXPECT_TRUE(events.last().contains("done"));
}

TEST_F(UpdaterTest, ACopyItCannotReplaceSaysSoAndChangesNothing) {
  {
    // The final true marks a copy the updater must not replace, so downloadAndInstall is refused
    // even after a successful check.
    UpdaterService packaged(UpdaterSettings{server.url("/latest.json"), signer.publicKey(), "1.0.3", program, true});
    feed("1.0.4", signer.sign(newProgram));
    ASSERT_TRUE(call(packaged, "check").ok());
    auto refused = call(packaged, "downloadAndInstall");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, kPackagedCopyMessage);
  }
  // An unwritable folder: permissions hold only for a user other than root, so the install runs as nobody.
  fs::permissions(program.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
  // others_exec on the temporary folder lets the unprivileged child reach the program's folder,
  // which others may read and search.
  fs::permissions(home.path(), fs::perms::others_exec, fs::perm_options::add);
  // Without owner write, the folder can't take new files except from root.
  fs::permissions(program.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
  pid_t child = ::fork();
  if (child == 0) {
    // As root the permissions would not hold, so the child switches user and group first and exits
    // with 3 if it can't.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    // The early check and the install itself must both refuse with the packaged-copy message for
    // the child to exit with 0.
    bool earlyRefusal = !checkReplaceable(program).ok() && checkReplaceable(program).error().message == kPackagedCopyMessage;
    auto installed = installProgram(program, newProgram);
    bool refused = !installed.ok() && installed.error().message == kPackagedCopyMessage;
    ::_exit(earlyRefusal && refused ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Owner write is restored so that TempFolder can remove the folder at the end.
  fs::permissions(program.parent_path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The install ran in the child, so the parent reads the file to confirm the old program is still
  // there.
  EXPECT_EQ(readText(program), oldProgram);
}

}  // namespace
}  // namespace inkwarden
