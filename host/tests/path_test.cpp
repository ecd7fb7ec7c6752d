#include <gtest/gtest.h>

#include "services/path_service.h"

namespace inkwarden {
namespace {

TEST(Paths, Normalize) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "."},
      {".", "."},
      {"/", "/"},
      {"a//b/./c/", "a/b/c"},
      {"/a/b/../c", "/a/c"},
      {"/../a", "/a"},
      {"../a/../..", "../.."},
      {"a/..", "."},
  };
  for (const auto& [path, normal] : cases) EXPECT_EQ(paths::normalize(path), normal) << path;
}

TEST(Paths, JoinAndResolve) {
  EXPECT_EQ(paths::join({"/home/ana/Documents", "Inkwarden", "cover.png"}),
            "/home/ana/Documents/Inkwarden/cover.png");
  EXPECT_EQ(paths::join({"a/", "", "/b", "../c"}), "a/c");
  EXPECT_EQ(paths::join({}), ".");
  EXPECT_EQ(paths::resolve({"a", "/b", "c"}, "/work"), "/b/c");
  EXPECT_EQ(paths::resolve({"a", "../b"}, "/work"), "/work/b");
  EXPECT_EQ(paths::resolve({}, "/work"), "/work");
  EXPECT_EQ(paths::resolve({"/a", "", "/"}, "/work"), "/");
  // A long list (the body allows millions of parts) is built once, not copied again for every part.
  std::vector<std::string> many(200'000, "a");
  many[1] = "/";
  std::string expected = "/";
  for (std::size_t i = 2; i < many.size(); ++i) expected += i == 2 ? "a" : "/a";
  EXPECT_EQ(paths::resolve(many, "/work"), expected);
}

TEST(Paths, Parts) {
  struct Case {
    const char* path;
    const char* dirname;
    const char* basename;
    const char* extname;
  };
  const Case cases[] = {
      {"/a/b/cover.png", "/a/b", "cover.png", ".png"},
      {"/a/b/", "/a", "b", ""},
      {"cover.tar.gz", ".", "cover.tar.gz", ".gz"},
      {".bashrc", ".", ".bashrc", ""},
      {"/a", "/", "a", ""},
      {"/", "/", "", ""},
      {"name.", ".", "name.", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paths::dirname(c.path), c.dirname) << c.path;
    EXPECT_EQ(paths::basename(c.path), c.basename) << c.path;
    EXPECT_EQ(paths::extname(c.path), c.extname) << c.path;
  }
  EXPECT_EQ(paths::basename("/a/cover.png", ".png"), "cover");
  EXPECT_EQ(paths::basename("/a/.png", ".png"), ".png");
}

TEST(PathService, AnswersWithTheDocumentsFolderAndChecksArguments) {
  PathService service("/home/ana/Documentos");
  auto documents = service.call(Call{"path", "documentDir"});
  ASSERT_TRUE(documents.ok());
  EXPECT_EQ(std::get<Json>(documents->value), "/home/ana/Documentos");
  auto joined = service.call(Call{"path", "join", {{"parts", {"/x", "y"}}}});
  EXPECT_EQ(std::get<Json>(joined->value), "/x/y");
  auto absolute = service.call(Call{"path", "isAbsolute", {{"path", "x/y"}}});
  EXPECT_EQ(std::get<Json>(absolute->value), false);
  EXPECT_EQ(service.call(Call{"path", "join", {{"parts", {"x", 1}}}}).error().kind, ErrorKind::BadArguments);
  EXPECT_EQ(service.call(Call{"path", "dirname", Json::object()}).error().kind, ErrorKind::BadArguments);
}

}  // namespace
}  // namespace inkwarden
