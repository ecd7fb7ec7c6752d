/*
 * Checks how Folders::fromEnvironment derives the configuration, documents and downloads folders
 * from HOME, XDG_CONFIG_HOME and a user-dirs.dirs file, and how makeFolders creates nested
 * folders. SetUp points HOME at a temporary folder and clears XDG_CONFIG_HOME, so each test starts
 * from the defaults.
 */
#include "core/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  void SetUp() override {
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  // Writes user-dirs.dirs into the given config home, creating that folder first.
  void userDirs(const fs::path& configHome, const std::string& text) {
    fs::create_directories(configHome);
    std::ofstream(configHome / "user-dirs.dirs") << text;
  }
};

TEST_F(FoldersTest, DefaultsUnderHome) {
  auto folders = Folders::fromEnvironment();
  ASSERT_TRUE(folders.ok());
  EXPECT_EQ(folders->config, home / ".config/com.brelvik.inkwarden");
  EXPECT_EQ(folders->documents, home / "Documents");
  EXPECT_EQ(folders->downloads, home / "Downloads");
}

TEST_F(FoldersTest, HonoursXdgConfigHomeAndUserDirs) {
  setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
  // Comment lines are skipped. "$HOME" in a value expands to the home folder, and an absolute
  // value is taken as it stands.
  userDirs(home / "cfg",
           "# written by xdg-user-dirs-update\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"
           "XDG_DOWNLOAD_DIR=\"/srv/descargas\"\n");
  auto folders = Folders::fromEnvironment();
  ASSERT_TRUE(folders.ok());
  EXPECT_EQ(folders->config, home / "cfg/com.brelvik.inkwarden");
  EXPECT_EQ(folders->documents, home / "Documentos");
  EXPECT_EQ(folders->downloads, fs::path("/srv/descargas"));
}

TEST_F(FoldersTest, IgnoresARelativeConfigHomeAndADocumentsEntryThatIsHome) {
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config, which is also where
  // user-dirs.dirs is read from.
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  userDirs(home / ".config", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  auto folders = Folders::fromEnvironment();
  ASSERT_TRUE(folders.ok());
  EXPECT_EQ(folders->config, home / ".config/com.brelvik.inkwarden");
  // Confining files to the whole home would put the configuration folder within reach.
  EXPECT_EQ(folders->documents, home / "Documents");
}

TEST_F(FoldersTest, MakeFoldersCreatesParentsAndReportsWhatIsInTheWay) {
  ASSERT_TRUE(makeFolders(home / "a/b/c").ok());
  EXPECT_TRUE(fs::is_directory(home / "a/b/c"));
  // Calling it again on a folder that already exists also succeeds.
  EXPECT_TRUE(makeFolders(home / "a/b/c").ok());
  std::ofstream(home / "file") << "x";
  auto blocked = makeFolders(home / "file/sub");
  ASSERT_FALSE(blocked.ok());
  // The error message names the file that stands in the way.
  EXPECT_NE(blocked.error().message.find("file"), std::string::npos);
}

}  // namespace
}  // namespace inkwarden
