// Build-time generator: compresses every file of the interface's build output with Brotli into one blob,
// and writes the C++ index (path -> offset, sizes) that links the blob in with .incbin.
//
//   embed_assets <dist folder> <out.bin> <out.cpp> [quality]
#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct File {
  std::string key;  // "/assets/app.js"
  fs::path source;
  std::size_t original = 0;
  std::string compressed;
  bool failed = false;
};

BrotliEncoderMode modeFor(const std::string& key) {
  auto extension = fs::path(key).extension().string();
  for (const char* text : {".html", ".js", ".mjs", ".css", ".json", ".map", ".svg", ".txt", ".xml"})
    if (extension == text) return BROTLI_MODE_TEXT;
  for (const char* font : {".woff", ".woff2", ".ttf", ".otf"})
    if (extension == font) return BROTLI_MODE_FONT;
  return BROTLI_MODE_GENERIC;
}

bool readAll(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return !in.bad();
}

void compress(File& file, int quality) {
  std::string input;
  if (!readAll(file.source, input)) {
    file.failed = true;
    return;
  }
  file.original = input.size();
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) size = input.size() + 1024;
  file.compressed.resize(size);
  if (!BrotliEncoderCompress(quality, BROTLI_MAX_WINDOW_BITS, modeFor(file.key), input.size(),
                             reinterpret_cast<const std::uint8_t*>(input.data()), &size,
                             reinterpret_cast<std::uint8_t*>(file.compressed.data()))) {
    file.failed = true;
    return;
  }
  file.compressed.resize(size);
}

// A C string literal; octal escapes keep any byte unambiguous.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// The same path inside an assembler string that itself sits in a C string.
std::string assemblerPath(const std::string& path) {
  std::string inner;
  for (char c : path) {
    if (c == '"' || c == '\\') inner += '\\';
    inner += c;
  }
  return literal("\"" + inner + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: embed_assets <dist folder> <out.bin> <out.cpp> [quality]\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path blobPath = fs::absolute(argv[2]);
  const fs::path indexPath = argv[3];
  const int quality = argc > 4 ? std::clamp(std::atoi(argv[4]), 0, 11) : 11;

  std::vector<File> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(dist, error); !error && it != fs::end(it);
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    File file;
    file.key = "/" + it->path().lexically_relative(dist).generic_string();
    file.source = it->path();
    files.push_back(std::move(file));
  }
  if (error) {
    std::cerr << "embed_assets: cannot read " << dist << ": " << error.message() << "\n";
    return 1;
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.key < b.key; });
  if (std::none_of(files.begin(), files.end(), [](const File& file) { return file.key == "/index.html"; })) {
    std::cerr << "embed_assets: " << dist << " has no index.html: build the interface first: make\n";
    return 1;
  }

  // Quality 11 is slow; spread the files over the cores.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    workers.emplace_back([&] {
      for (std::size_t n; (n = next++) < files.size();) compress(files[n], quality);
    });
  for (auto& worker : workers) worker.join();

  std::ofstream blob(blobPath, std::ios::binary | std::ios::trunc);
  std::ostringstream entries;
  std::size_t offset = 0, original = 0;
  for (const auto& file : files) {
    if (file.failed) {
      std::cerr << "embed_assets: cannot compress " << file.source << "\n";
      return 1;
    }
    blob.write(file.compressed.data(), std::streamsize(file.compressed.size()));
    entries << "    {" << literal(file.key) << ", " << offset << "u, " << file.compressed.size() << "u, "
            << file.original << "u},\n";
    offset += file.compressed.size();
    original += file.original;
  }
  blob.close();
  if (!blob) {
    std::cerr << "embed_assets: cannot write " << blobPath << "\n";
    return 1;
  }

  std::ofstream index(indexPath, std::ios::trunc);
  index << "// Generated by embed_assets from the interface's build output. Do not edit.\n"
        << "// " << files.size() << " files, " << original << " bytes, " << offset << " compressed.\n"
        << "#include \"assets/asset_table.h\"\n\n"
        << "__asm__(\".section .rodata.inkwarden_assets,\\\"a\\\",@progbits\\n\"\n"
        << "        \".balign 16\\n\"\n"
        << "        \".globl inkwarden_assets_blob\\n.hidden inkwarden_assets_blob\\n\"\n"
        << "        \"inkwarden_assets_blob:\\n\"\n"
        << "        \".incbin \" " << assemblerPath(blobPath.string()) << " \"\\n\"\n"
        << "        \".globl inkwarden_assets_blob_end\\n.hidden inkwarden_assets_blob_end\\n\"\n"
        << "        \"inkwarden_assets_blob_end:\\n\"\n"
        << "        \".previous\\n\");\n\n"
        << "extern \"C\" const unsigned char inkwarden_assets_blob[];\n"
        << "extern \"C\" const unsigned char inkwarden_assets_blob_end[];\n\n"
        << "namespace inkwarden {\n\nnamespace {\nconstexpr AssetEntry kEntries[] = {\n"
        << entries.str() << "};\n}  // namespace\n\n"
        << "const AssetTable& embeddedAssets() {\n"
        << "  static const AssetTable table{\n"
        << "      kEntries, {inkwarden_assets_blob, std::size_t(inkwarden_assets_blob_end - "
           "inkwarden_assets_blob)}};\n"
        << "  return table;\n}\n\n}  // namespace inkwarden\n";
  index.close();
  if (!index) {
    std::cerr << "embed_assets: cannot write " << indexPath << "\n";
    return 1;
  }
  return 0;
}
