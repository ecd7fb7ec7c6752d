/*
 * Tests the asset table. findAsset must map request paths to stored files, applying percent
 * decoding, a single dropped trailing slash, .html and index.html fallbacks, and the start page as
 * catch-all. expandAsset must give back the stored bytes and refuse entries whose recorded numbers
 * do not fit. ExpandedAssets must expand each file once and share the result. mediaTypeFor and
 * percentDecode are checked on their own. FixtureAssets builds each table from in-memory files.
 */
#include <gtest/gtest.h>

#include "assets/asset_lookup.h"
#include "support/fixtures.h"

namespace inkwarden {
namespace {

using testing::FixtureAssets;

struct LookupCase {
  const char* request;
  const char* served;
};

// Lets googletest name a failing parameter by its request path instead of printing raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << '"' << c.request << '"'; }

class AssetLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookup, FindsTheFileTheRouteNeeds) {
  // Static, so the fixture table is built once and shared by every parameter.
  static const FixtureAssets assets = testing::routeAssets();
  const AssetEntry* entry = findAsset(assets.table(), GetParam().request);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->path, GetParam().served);
}

// "/settings//" loses only one slash and finds no file, and an incomplete escape decodes to
// nothing known; both fall back to the start page.
INSTANTIATE_TEST_SUITE_P(Routes, AssetLookup,
                         ::testing::Values(LookupCase{"/", "/index.html"},              //
                                           LookupCase{"", "/index.html"},               //
                                           LookupCase{"/index.html", "/index.html"},    //
                                           LookupCase{"/settings", "/settings.html"},   //
                                           LookupCase{"/settings/", "/settings.html"},  //
                                           LookupCase{"/novelas", "/novelas.html"},     //
                                           LookupCase{"/novelas/editor", "/novelas/editor.html"},
                                           LookupCase{"/docs", "/docs/index.html"},         //
                                           LookupCase{"/docs/", "/docs/index.html"},        //
                                           LookupCase{"/assets/app.js", "/assets/app.js"},  //
                                           LookupCase{"/a%20b.txt", "/a b.txt"},            //
                                           LookupCase{"/assets%2Fapp.js", "/assets/app.js"},
                                           LookupCase{"/unknown/page", "/index.html"},  //
                                           LookupCase{"/settings//",
                                                      "/index.html"},  // only one "/" is dropped
                                           LookupCase{"/%E0%A4%A", "/index.html"}));

// Without /index.html there is no fallback, so an unknown path gives null while a known one is
// still found.
TEST(AssetLookupWithoutStartPage, FindsNothing) {
  FixtureAssets assets(FixtureAssets::Files{{"/settings.html", "s"}});
  EXPECT_EQ(findAsset(assets.table(), "/unknown"), nullptr);
  EXPECT_NE(findAsset(assets.table(), "/settings"), nullptr);
}

TEST(AssetExpansion, GivesTheOriginalBytes) {
  std::string big(200000, 'x');
  // Every seventh byte varies (i mod 251), so expansion must restore exact positions rather than a
  // run of one byte.
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = char(i % 251);
  FixtureAssets assets(FixtureAssets::Files{{"/index.html", "<p>hola</p>"}, {"/big.bin", big}});
  for (const auto& [path, expected] :
       {std::pair<std::string, std::string>{"/index.html", "<p>hola</p>"}, {"/big.bin", big}}) {
    // Dereferenced without a check, since both paths exist in this fixture.
    auto bytes = expandAsset(assets.table(), *findAsset(assets.table(), path));
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, expected);
  }
}

TEST(AssetExpansion, RefusesADamagedEntry) {
  FixtureAssets assets(FixtureAssets::Files{{"/index.html", "<p>hola</p>"}});
  AssetEntry damaged = assets.table().entries[0];
  // An original size one too large, or a size past the blob's end, must each make expansion fail.
  damaged.original += 1;
  EXPECT_FALSE(expandAsset(assets.table(), damaged).ok());
  damaged = assets.table().entries[0];
  damaged.size = assets.table().blob.size() + 1;
  EXPECT_FALSE(expandAsset(assets.table(), damaged).ok());
}

TEST(ExpandedAssetsCache, ExpandsEachFileOnceAndGivesItsBytes) {
  std::string big(100000, 'y');
  for (std::size_t i = 0; i < big.size(); i += 5) big[i] = char(i % 241);
  FixtureAssets assets(FixtureAssets::Files{{"/index.html", "<p>hola</p>"}, {"/big.bin", big}});
  ExpandedAssets expanded(assets.table());
  const AssetEntry& entry = *findAsset(assets.table(), "/big.bin");
  auto first = expanded.get(entry);
  auto again = expanded.get(entry);
  ASSERT_TRUE(first.ok() && again.ok());
  EXPECT_EQ(**first, big);
  // The same pointer from both calls shows that the second get returned the cached buffer instead
  // of expanding again.
  EXPECT_EQ(first->get(), again->get());
  // Only big counts, because index.html was never asked for.
  EXPECT_EQ(expanded.expandedBytes(), big.size());

  AssetEntry damaged = *findAsset(assets.table(), "/index.html");
  damaged.original += 1;
  EXPECT_FALSE(expanded.get(damaged).ok());
  // A failed expansion adds nothing to the count.
  EXPECT_EQ(expanded.expandedBytes(), big.size());
}

TEST(MediaTypes, FollowTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/app.js", "text/javascript; charset=utf-8"},
      {"/assets/mod.mjs", "text/javascript; charset=utf-8"},
      {"/assets/app.css", "text/css; charset=utf-8"},
      {"/route.json", "application/json"},
      {"/assets/app.js.map", "application/json"},
      {"/logo.svg", "image/svg+xml"},
      {"/a.png", "image/png"},
      {"/a.JPG", "image/jpeg"},
      {"/a.webp", "image/webp"},
      {"/favicon.ico", "image/x-icon"},
      {"/f.woff", "font/woff"},
      {"/f.woff2", "font/woff2"},
      {"/f.ttf", "font/ttf"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/no-extension", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
  };
  // The last extension decides, letter case is ignored (.JPG), and a dot in a folder name does not
  // count.
  for (const auto& [path, type] : cases) EXPECT_EQ(mediaTypeFor(path), type) << path;
}

TEST(PercentDecoding, DecodesValidEscapesOnly) {
  EXPECT_EQ(percentDecode("a%20b%2Fc"), "a b/c");
  // Malformed or truncated escapes stay exactly as written.
  EXPECT_EQ(percentDecode("%zz%2"), "%zz%2");
  EXPECT_EQ(percentDecode("%252F"), "%2F");  // once, never twice
}

}  // namespace
}  // namespace inkwarden
