/*
 * Exercises the "save" call of DownloadsService against a fresh temporary home and checks what
 * lands in its Downloads folder. The fixture builds the service over home/Downloads, which does
 * not exist yet. save() wraps the call so tests pass only arguments and bytes, saved() unwraps the
 * returned JSON string into a path, and entries() counts what the folder holds. The cases cover
 * folder creation, numbering instead of overwriting, links already in place, name sanitizing,
 * missing names and writes cut short by a size limit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/downloads_service.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::readText;

class DownloadsTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  fs::path downloads = home / "Downloads";
  // Declared after downloads so it is built from an already initialised path, because members
  // initialise in declaration order.
  DownloadsService service{downloads};

  CallResult save(Json args, std::string bytes) {
    // Every save uses PathScope::None, because the service picks the destination itself and no
    // caller path is involved.
    return service.call(Call{"downloads", "save", std::move(args), std::move(bytes), PathScope::None});
  }
  // The path the file was saved at; fails the test when the save failed.
  fs::path saved(const std::string& fileName, const std::string& bytes) {
    auto result = save({{"fileName", fileName}}, bytes);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    // Returns an empty path on failure, so later expectations fail instead of reading the wrong
    // variant.
    if (!result.ok()) return {};
    return fs::path(std::get<Json>(result->value).get<std::string>());
  }
  std::size_t entries() const {
    // directory_iterator throws when the folder is missing, so call this only after something has
    // created Downloads.
    return std::size_t(std::distance(fs::directory_iterator(downloads), fs::directory_iterator()));
  }
};

TEST_F(DownloadsTest, CreatesTheFolderAndWritesTheBytes) {
  EXPECT_FALSE(fs::exists(downloads));
  // The explicit length of 10 keeps the embedded NUL, so the bytes must be written whole and not
  // stop at the first zero.
  fs::path path = saved("Mi_novela.pdf", std::string("%PDF\0bytes", 10));
  EXPECT_EQ(path, downloads / "Mi_novela.pdf");
  EXPECT_EQ(readText(path), std::string("%PDF\0bytes", 10));
  EXPECT_EQ(entries(), 1u);  // no temporary file stays behind
}

TEST_F(DownloadsTest, NeverOverwritesAndNumbersBeforeTheExtension) {
  struct Case {
    std::string fileName;
    std::vector<std::string> expected;  // names of three saves in a row
  };
  // The number goes before the last extension only, so "Libro.tar.gz" becomes "Libro.tar (1).gz".
  // A name that is only a leading dot plus text, ".oculto", is treated as having no extension.
  const std::vector<Case> cases{
      {"Novela.epub", {"Novela.epub", "Novela (1).epub", "Novela (2).epub"}},
      {"Sin_extension", {"Sin_extension", "Sin_extension (1)", "Sin_extension (2)"}},
      {"Libro.tar.gz", {"Libro.tar.gz", "Libro.tar (1).gz", "Libro.tar (2).gz"}},
      {".oculto", {".oculto", ".oculto (1)", ".oculto (2)"}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      fs::path path = saved(c.fileName, "copy " + std::to_string(i));
      EXPECT_EQ(path.filename(), c.expected[i]) << c.fileName;
      EXPECT_EQ(readText(path), "copy " + std::to_string(i)) << c.fileName;
    }
    // The first file still holds what it was first given.
    EXPECT_EQ(readText(downloads / c.expected[0]), "copy 0") << c.fileName;
  }
}

TEST_F(DownloadsTest, AnExistingLinkIsNotFollowedNorReplaced) {
  fs::create_directories(downloads);
  fs::path outside = home / "outside.txt";
  std::ofstream(outside) << "keep";
  // The link already holds the name Novela.txt, so the save must count the name as taken and leave
  // the linked file outside Downloads untouched.
  fs::create_symlink(outside, downloads / "Novela.txt");
  EXPECT_EQ(saved("Novela.txt", "new").filename(), "Novela (1).txt");
  EXPECT_EQ(readText(outside), "keep");
}

TEST_F(DownloadsTest, ReplacesCharactersAFileNameCannotHoldAndStaysInTheFolder) {
  struct Case {
    std::string fileName;
    std::string expected;
  };
  // Each character a file name cannot hold becomes one underscore: slashes, backslash, the
  // punctuation in the fifth case, NUL, tab, newline and DEL. ".." leaves nothing to save, so it
  // must be refused; an empty expected name marks that case.
  const std::vector<Case> cases{
      {"Cuentos_&_Leyendas.md", "Cuentos_&_Leyendas.md"},
      {"Niño/Año.pdf", "Niño_Año.pdf"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..", ""},
      {"a\\b:c*d?e\"f<g>h|i.txt", "a_b_c_d_e_f_g_h_i.txt"},
      {std::string("nul\0byte.txt", 12), "nul_byte.txt"},
      {"tab\tline\nend\x7f.txt", "tab_line_end_.txt"},
      {"/absolute.txt", "_absolute.txt"},
  };
  for (const auto& c : cases) {
    auto result = save({{"fileName", c.fileName}}, "x");
    if (c.expected.empty()) {
      ASSERT_FALSE(result.ok()) << c.fileName;
      EXPECT_EQ(result.error().kind, ErrorKind::BadArguments);
      continue;
    }
    // gtest evaluates the streamed message only when the assertion fails, so error() is read only
    // from a failed result.
    ASSERT_TRUE(result.ok()) << c.fileName << ": " << result.error().message;
    fs::path path(std::get<Json>(result->value).get<std::string>());
    EXPECT_EQ(path, downloads / c.expected) << c.fileName;
    EXPECT_EQ(path.parent_path(), downloads);
    EXPECT_TRUE(fs::is_regular_file(path));
  }
  // Shows that "../../etc/passwd" was flattened into one name and not resolved upward.
  EXPECT_FALSE(fs::exists(home / "etc"));
}

TEST_F(DownloadsTest, RefusesCallsWithoutAFileName) {
  // The three refusals are a missing fileName key, a number in place of a string, and an empty
  // string.
  for (const Json& args : {Json::object(), Json{{"fileName", 3}}, Json{{"fileName", ""}}}) {
    auto result = save(args, "x");
    ASSERT_FALSE(result.ok()) << args.dump();
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments) << args.dump();
  }
  // A refused call may or may not have created the folder, but either way the folder must hold
  // nothing.
  EXPECT_FALSE(fs::exists(downloads) && entries() > 0);
}

// A write that cannot finish (a file size limit, as a full disk would) leaves no file, whole or half.
TEST_F(DownloadsTest, AFailedWriteLeavesNothingBehind) {
  // The test helper caps file size so the 100000-byte write cannot finish. The test stops if the
  // cap could not be set.
  testing::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.applied());
  auto result = save({{"fileName", "Novela.pdf"}}, std::string(100000, 'n'));
  // Lifted before the assertions so the checks that follow run without the cap.
  limit.lift();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, ErrorKind::Failed);
  // Zero entries means neither the final file nor any partial temporary file remains.
  EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace inkwarden
