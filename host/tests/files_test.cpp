/*
 * Exercises the exists, readFile, writeFile and mkdir calls of FilesService, which must confine
 * every path to the Documents folder of a temporary home. The fixture builds the service over
 * home/Documents. call() sends PathScope::Documents by default, ok() expects success and unwraps a
 * JSON value, and read() unwraps the Bytes that readFile returns. A path is given either relative
 * to Documents with baseDir "document" or as an absolute string with no baseDir. The tests cover
 * lazy creation of Documents, links and ".." that lead out, percent escapes, a missing permission
 * scope, malformed arguments and a write cut short by a size limit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/files_service.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::readText;

// Binary mode keeps the bytes unchanged on the way to disk.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  fs::path documents = home / "Documents";
  // Stands for the configuration folder. It sits in the same home, yet it must stay out of reach.
  fs::path config = home / ".config/com.brelvik.inkwarden";
  FilesService files{documents};

  CallResult call(const std::string& operation, Json args, std::string bytes = {},
                  PathScope scope = PathScope::Documents) {
    return files.call(Call{"files", operation, std::move(args), std::move(bytes), scope});
  }
  Json ok(const std::string& operation, Json args, std::string bytes = {}) {
    auto result = call(operation, std::move(args), std::move(bytes));
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    // Gives a null Json when the call failed or answered with Bytes, so comparisons fail instead
    // of throwing bad_variant_access.
    return result.ok() && std::holds_alternative<Json>(result->value) ? std::get<Json>(result->value)
                                                                      : Json();
  }
  std::string read(Json args) {
    auto result = call("readFile", std::move(args));
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Bytes>(result->value).data : "";
  }
  // document() builds a path relative to Documents, while absolute() passes a full path with no
  // baseDir.
  static Json document(const std::string& path) { return {{"path", path}, {"baseDir", "document"}}; }
  static Json absolute(const fs::path& path) { return {{"path", path.string()}}; }
};

TEST_F(FilesTest, CreatesDocumentsWhenFirstNeeded) {
  EXPECT_FALSE(fs::exists(documents));
  // Even a query creates Documents, and a missing entry answers false, not an error.
  EXPECT_EQ(ok("exists", document("Inkwarden")), false);
  EXPECT_TRUE(fs::is_directory(documents));
}

TEST_F(FilesTest, WritesReadsAndReplacesFilesUnderDocuments) {
  ok("mkdir", {{"path", "Inkwarden/covers"}, {"baseDir", "document"}, {"recursive", true}});
  EXPECT_EQ(ok("exists", document("Inkwarden/covers")), true);
  // writeFile answers null on success. The second write replaces the same file through its
  // absolute form.
  EXPECT_EQ(ok("writeFile", document("Inkwarden/covers/1.png"), "first"), nullptr);
  EXPECT_EQ(ok("writeFile", absolute(documents / "Inkwarden/covers/1.png"), "second"), nullptr);
  EXPECT_EQ(read(document("Inkwarden/covers/1.png")), "second");
  EXPECT_EQ(read(absolute(documents / "Inkwarden/covers/1.png")), "second");
  EXPECT_EQ(ok("exists", absolute(documents / "Inkwarden/covers/1.png")), true);
  EXPECT_EQ(ok("exists", document("Inkwarden/covers/2.png")), false);
  // A path below a regular file simply does not exist; it is not an error.
  EXPECT_EQ(ok("exists", document("Inkwarden/covers/1.png/x")), false);
  // Nothing but the file itself stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents / "Inkwarden/covers"), fs::directory_iterator()),
            1);
}

TEST_F(FilesTest, MakeFolderWithoutRecursiveNeedsTheParentAndRefusesAnExistingFolder) {
  ok("mkdir", document("one"));
  EXPECT_TRUE(fs::is_directory(documents / "one"));
  // Without recursive, mkdir refuses a folder that already exists and a missing parent, and it
  // creates nothing along the way.
  EXPECT_FALSE(call("mkdir", document("one")).ok());
  EXPECT_FALSE(call("mkdir", document("missing/two")).ok());
  EXPECT_FALSE(fs::exists(documents / "missing"));
  // With recursive, an existing folder is accepted, but a regular file in the middle of the path
  // still fails.
  ok("mkdir", {{"path", "one"}, {"baseDir", "document"}, {"recursive", true}});  // already there: fine
  writeText(documents / "file", "x");
  EXPECT_FALSE(call("mkdir", {{"path", "file/sub"}, {"baseDir", "document"}, {"recursive", true}}).ok());
}

TEST_F(FilesTest, ReadingWhatIsNotAFileFails) {
  ok("mkdir", document("folder"));
  writeText(documents / "file", "x");
  EXPECT_EQ(call("readFile", document("folder")).error().kind, ErrorKind::Failed);
  // A missing file is its own outcome, which the router answers with 404.
  EXPECT_EQ(call("readFile", document("nothing.png")).error().kind, ErrorKind::NotFound);
  EXPECT_EQ(call("readFile", document("gone/nothing.png")).error().kind, ErrorKind::NotFound);
  // A path through a regular file also counts as NotFound, not Failed.
  EXPECT_EQ(call("readFile", document("file/below")).error().kind, ErrorKind::NotFound);
  // A file far larger than any picture is not read into memory (a sparse file: no disk is used).
  writeText(documents / "film.mkv", "");
  // 300 << 20 is 300 MiB, which is above the 256 MiB limit the error message names.
  fs::resize_file(documents / "film.mkv", std::uintmax_t(300) << 20);
  EXPECT_EQ(call("readFile", document("film.mkv")).error().message, "film.mkv: larger than 256 MiB");
  // writeFile creates no parent folders, so a missing parent gives NotFound. Writing onto a folder
  // gives Failed and leaves it a folder.
  EXPECT_EQ(call("writeFile", document("missing/a.png"), "x").error().kind, ErrorKind::NotFound);
  EXPECT_EQ(call("writeFile", document("folder"), "x").error().kind, ErrorKind::Failed);
  EXPECT_TRUE(fs::is_directory(documents / "folder"));
}

TEST_F(FilesTest, RefusesEveryPathOutsideDocuments) {
  fs::create_directories(documents / "inside");
  fs::create_directories(config);
  fs::create_directories(home / "outside");
  writeText(home / "outside/secret.txt", "secret");
  // Two absolute links and one relative link (documents/inside/../../outside) all reach
  // home/outside. A path through any of them must be refused, even though it starts inside
  // Documents.
  fs::create_symlink(home / "outside", documents / "link");
  fs::create_symlink(home / "outside/secret.txt", documents / "secret-link.txt");
  fs::create_symlink("../../outside", documents / "inside/relative-link");

  // "Documents-other" shares the text prefix of Documents, so confinement must compare whole path
  // components. The last case is absolute even though baseDir is given.
  const Json cases[] = {
      document("../outside/secret.txt"),
      document("inside/../../outside/secret.txt"),
      document("link/secret.txt"),
      document("secret-link.txt"),
      document("inside/relative-link/secret.txt"),
      absolute(home / "outside/secret.txt"),
      absolute(documents / "../outside/secret.txt"),
      absolute(config / "inkwarden.db"),
      absolute(home.path().string() + "/Documents-other/x"),
      absolute("/etc/passwd"),
      {{"path", "/etc/passwd"}, {"baseDir", "document"}},
  };
  for (const char* operation : {"exists", "readFile", "writeFile", "mkdir"}) {
    for (const auto& args : cases) {
      // recursive is added to every case so that mkdir fails on the path check and not on a
      // missing parent.
      Json withRecursive = args;
      withRecursive["recursive"] = true;
      auto result = call(operation, withRecursive, "stolen");
      ASSERT_FALSE(result.ok()) << operation << " " << args;
      EXPECT_EQ(result.error().kind, ErrorKind::ForbiddenPath) << operation << " " << args;
      // The message repeats the path as the caller gave it, not the resolved one.
      EXPECT_EQ(result.error().message, "forbidden path: " + args["path"].get<std::string>());
    }
  }
  EXPECT_EQ(readText(home / "outside/secret.txt"), "secret");
  // Only secret.txt remains in outside, so no write or mkdir got through.
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "outside"), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(config));
}

TEST_F(FilesTest, LinksThatStayInsideWork) {
  fs::create_directories(documents / "real");
  writeText(documents / "real/a.txt", "inside");
  // A relative link that resolves inside Documents is followed, and a ".." that stays inside is
  // allowed. Confinement is judged on where the path resolves.
  fs::create_symlink("real", documents / "alias");
  EXPECT_EQ(read(document("alias/a.txt")), "inside");
  EXPECT_EQ(read(document("real/../real/a.txt")), "inside");
}

TEST_F(FilesTest, PercentEscapesInArgumentsAreNames) {
  // Arguments are not percent-decoded, so the whole escaped text becomes a single file name in
  // Documents.
  ok("writeFile", document("%2F..%2F..%2Fescape.txt"), "x");
  EXPECT_TRUE(fs::exists(documents / "%2F..%2F..%2Fescape.txt"));
  EXPECT_FALSE(fs::exists(home / "escape.txt"));
}

TEST_F(FilesTest, RefusesPathsThePermissionDoesNotScope) {
  // With PathScope::None, even a path inside Documents is forbidden.
  auto result = call("exists", document("a"), {}, PathScope::None);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "forbidden path: a");
}

TEST_F(FilesTest, RefusesMalformedArguments) {
  // Each case must fail as BadArguments: a missing path, a non-string path, a relative path
  // without baseDir, an unknown baseDir, and an embedded NUL.
  const Json cases[] = {
      Json::object(),
      {{"path", 1}},
      {{"path", "relative.txt"}},  // no baseDir: must be absolute
      {{"path", "a"}, {"baseDir", "home"}},
      {{"path", std::string("a\0b", 3)}, {"baseDir", "document"}},
  };
  for (const auto& args : cases)
    EXPECT_EQ(call("exists", args).error().kind, ErrorKind::BadArguments) << args;
  // A trailing slash names no file, so writeFile refuses it as a bad argument.
  EXPECT_EQ(call("writeFile", document("a/"), "x").error().kind, ErrorKind::BadArguments);
}

// A write that cannot finish (here: a file size limit, as a full disk would) leaves the old file whole.
TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  ok("writeFile", document("chapter.txt"), "old text");
  testing::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.applied());
  auto result = call("writeFile", document("chapter.txt"), std::string(100000, 'n'));
  limit.lift();
  ASSERT_FALSE(result.ok());
  // The old text survives the failed replacement whole.
  EXPECT_EQ(readText(documents / "chapter.txt"), "old text");
  // A single entry means no temporary file is left beside chapter.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace inkwarden
