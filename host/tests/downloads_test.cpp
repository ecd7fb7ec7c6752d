#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "services/downloads_service.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadsTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  fs::path downloads = home / "Downloads";
  DownloadsService service{downloads};

  CallResult save(const std::string& name, const std::string& bytes) {
    return service.call(Call{"downloads", "save", {{"fileName", name}}, bytes});
  }
  std::string savedPath(const std::string& name, const std::string& bytes) {
    auto result = save(name, bytes);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Json>(result->value).get<std::string>() : "";
  }
  long entries() { return std::distance(fs::directory_iterator(downloads), fs::directory_iterator()); }
};

TEST_F(DownloadsTest, SavesNewFilesAndNeverOverwrites) {
  EXPECT_EQ(savedPath("La sombra.pdf", "one"), (downloads / "La sombra.pdf").string());
  EXPECT_EQ(savedPath("La sombra.pdf", "two"), (downloads / "La sombra (1).pdf").string());
  EXPECT_EQ(savedPath("La sombra.pdf", "three"), (downloads / "La sombra (2).pdf").string());
  EXPECT_EQ(savedPath("notes", "x"), (downloads / "notes").string());
  EXPECT_EQ(savedPath("notes", "y"), (downloads / "notes (1)").string());
  EXPECT_EQ(readText(downloads / "La sombra.pdf"), "one");
  EXPECT_EQ(readText(downloads / "La sombra (2).pdf"), "three");
  EXPECT_EQ(entries(), 5);
}

TEST_F(DownloadsTest, ALinkWithTheNameCountsAsTaken) {
  fs::create_directories(downloads);
  fs::create_symlink(home / "elsewhere.txt", downloads / "book.txt");
  EXPECT_EQ(savedPath("book.txt", "x"), (downloads / "book (1).txt").string());
  EXPECT_FALSE(fs::exists(home / "elsewhere.txt"));
}

TEST_F(DownloadsTest, ReducesNamesToOnePlainFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {std::string("tab\there\nnul\0end", 16), "tab_here_nul_end"},
      {"capítulo 1.docx", "capítulo 1.docx"},
  };
  for (const auto& [name, safe] : cases) {
    auto result = safeFileName(name);
    ASSERT_TRUE(result.ok()) << name;
    EXPECT_EQ(*result, safe);
  }
  EXPECT_EQ(savedPath("../escape.txt", "x"), (downloads / ".._escape.txt").string());
  EXPECT_FALSE(fs::exists(home / "escape.txt"));
}

TEST_F(DownloadsTest, RefusesNamesThatNameNoFile) {
  for (const char* name : {"", ".", ".."}) {
    auto result = save(name, "x");
    ASSERT_FALSE(result.ok()) << name;
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments);
  }
  EXPECT_EQ(service.call(Call{"downloads", "save", Json::object(), "x"}).error().kind,
            ErrorKind::BadArguments);
}

TEST_F(DownloadsTest, AFailedWriteLeavesNothing) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto result = save("backup.zip", std::string(100000, 'z'));
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(entries(), 0);
}

}  // namespace
}  // namespace inkwarden
