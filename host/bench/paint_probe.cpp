// Watches the X display for a top-level window with a given title and records what it shows over time,
// from outside the program: when it is mapped, its first frame that is not one flat colour, and when it
// first looks as it does at the end. For `make bench` (the window's start-up); prints figures only.
//   inkwarden_paint_probe <title> <observe ms> [snapshot.ppm]
// Prints "ready" once watching, then one JSON line; times are CLOCK_MONOTONIC milliseconds, so the caller
// compares them with its own launch time (Node's process.hrtime uses the same clock).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kStep = 4;           // every 4th pixel in each direction
constexpr int kPollMs = 8;
constexpr double kAlike = 0.99;    // "looks as at the end": this share of the sampled pixels equal

double nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Frame {
  double at;
  int width;
  int height;
  std::vector<std::uint32_t> samples;
};

bool titled(Display* display, Window window, const char* title) {
  char* name = nullptr;
  bool match = XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
  if (name != nullptr) XFree(name);
  return match;
}

// Depth-first below `parent`, a few levels deep (a window manager reparents top-level windows).
Window findViewable(Display* display, Window parent, const char* title, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (titled(display, children[i], title)) found = children[i];
    else if (depth > 0) found = findViewable(display, children[i], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // the window may go away between two calls

// The screen's pixels where the window is: reading the window itself leaves out children of another
// depth (the web view's drawing may be one).
XImage* screenImage(Display* display, Window window, int& width, int& height) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return nullptr;
  Window root = DefaultRootWindow(display), child = 0;
  int x = 0, y = 0;
  if (XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) == 0) return nullptr;
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  width = std::min(attributes.width, screen.width - x);
  height = std::min(attributes.height, screen.height - y);
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return nullptr;
  return XGetImage(display, root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
}

bool capture(Display* display, Window window, Frame& frame) {
  XImage* image = screenImage(display, window, frame.width, frame.height);
  if (image == nullptr) return false;
  frame.samples.clear();
  for (int y = 0; y < frame.height; y += kStep)
    for (int x = 0; x < frame.width; x += kStep) frame.samples.push_back(std::uint32_t(XGetPixel(image, x, y) & 0xffffff));
  XDestroyImage(image);
  return true;
}

bool flat(const Frame& frame) {
  for (auto pixel : frame.samples)
    if (pixel != frame.samples.front()) return false;
  return true;
}

double alike(const Frame& a, const Frame& b) {
  if (a.samples.size() != b.samples.size() || a.samples.empty()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) same += a.samples[i] == b.samples[i];
  return double(same) / double(a.samples.size());
}

std::uint32_t commonest(const Frame& frame) {
  std::unordered_map<std::uint32_t, int> counts;
  std::uint32_t best = 0;
  int most = 0;
  for (auto pixel : frame.samples)
    if (++counts[pixel] > most) most = counts[pixel], best = pixel;
  return best;
}

void writePpm(const char* path, Display* display, Window window) {
  int width = 0, height = 0;
  XImage* image = screenImage(display, window, width, height);
  if (image == nullptr) return;
  if (FILE* out = std::fopen(path, "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        unsigned long pixel = XGetPixel(image, x, y);
        unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
      }
    std::fclose(out);
  }
  XDestroyImage(image);
}

std::string field(const char* name, double value) {
  char text[64];
  if (value < 0) std::snprintf(text, sizeof text, "\"%s\":null", name);
  else std::snprintf(text, sizeof text, "\"%s\":%.1f", name, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <title> <observe ms> [snapshot.ppm]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  const double observeMs = std::atof(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  std::printf("ready\n");
  std::fflush(stdout);

  const double started = nowMs();
  Window window = 0;
  double mapped = -1;
  std::vector<Frame> frames;
  while (nowMs() - started < 60'000 && (mapped < 0 || nowMs() - mapped < observeMs)) {
    if (window == 0) {
      window = findViewable(display, DefaultRootWindow(display), title, 2);
      if (window != 0) mapped = nowMs();
    }
    if (window != 0) {
      Frame frame{nowMs(), 0, 0, {}};
      if (capture(display, window, frame)) frames.push_back(std::move(frame));
    }
    usleep(kPollMs * 1000);
  }
  if (window == 0 || frames.empty()) {
    std::printf("{\"mapped\":null}\n");
    return 1;
  }

  // With INKWARDEN_PROBE_TRACE set, each change of the picture on stderr.
  if (std::getenv("INKWARDEN_PROBE_TRACE") != nullptr)
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (i == 0 || alike(frames[i], frames[i - 1]) < 1.0)
        std::fprintf(stderr, "%.1f %s #%06x\n", frames[i].at, flat(frames[i]) ? "flat" : "drawn", commonest(frames[i]));

  const Frame& last = frames.back();
  double firstPaint = -1, themed = -1, complete = -1;
  const std::uint32_t background = commonest(last);
  for (const Frame& frame : frames) {
    if (firstPaint < 0 && !flat(frame)) firstPaint = frame.at;
    if (themed < 0 && frame.samples.size() == last.samples.size()) {
      std::size_t inTheme = 0;
      for (auto pixel : frame.samples) inTheme += pixel == background;
      if (inTheme * 2 > frame.samples.size()) themed = frame.at;
    }
  }
  // The last time the window did not yet look as at the end; the next frame is when it did.
  for (std::size_t i = frames.size(); i-- > 0;) {
    if (alike(frames[i], last) < kAlike) break;
    complete = frames[i].at;
  }
  if (argc > 3) writePpm(argv[3], display, window);
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%06x", background);
  std::printf("{%s,%s,%s,%s,\"frames\":%zu,\"background\":\"%s\",\"flatAtEnd\":%s}\n", field("mapped", mapped).c_str(),
              field("firstPaint", firstPaint).c_str(), field("themed", themed).c_str(), field("complete", complete).c_str(),
              frames.size(), colour, flat(last) ? "true" : "false");
  XCloseDisplay(display);
  return 0;
}
