// The pure pieces of figures: graphicx's option lists and the size they give
// a picture, the names LaTeX tries for a file and the folder rule, and the
// rendered page turned and encoded as PNG.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figures/figure_rendering.h"
#include "figures/graphics_files.h"
#include "figures/graphics_options.h"
#include "scratch_dir.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(GraphicsOptions, KeyValueListsAreSplitAtTheirTopLevelCommas) {
  EXPECT_EQ(SplitKeyValues("width=0.5\\textwidth, keepaspectratio,angle = 90"),
            (Pairs{{"width", "0.5\\textwidth"}, {"keepaspectratio", ""}, {"angle", "90"}}));
  // Braces keep commas and equals signs; one pair around a value goes.
  EXPECT_EQ(SplitKeyValues("trim={1 2 3 4},file={a,b=c}.eps"), (Pairs{{"trim", "1 2 3 4"}, {"file", "{a,b=c}.eps"}}));
  EXPECT_EQ(SplitKeyValues("height={2cm}"), (Pairs{{"height", "2cm"}}));
  EXPECT_EQ(SplitKeyValues(" , ,"), Pairs{});
  EXPECT_EQ(SplitKeyValues("x={a}{b}"), (Pairs{{"x", "{a}{b}"}}));
}

struct SizeCase {
  const char* what;
  double natural_w, natural_h;
  GraphicsRequest request;
  int widest;
  PictureSize expected;
};

GraphicsRequest Request(int width, int height, double scale, bool keep, int angle, bool after) {
  GraphicsRequest r;
  r.width = width;
  r.height = height;
  r.scale = scale;
  r.keep_aspect = keep;
  r.angle = angle;
  r.size_after_angle = after;
  return r;
}

// A picture 400 x 200 twips at its own size, a column of 1000.
const SizeCase kSizeCases[] = {
  {"its own size",                     400, 200, Request(0, 0, 0, false, 0, false),     1000, {400, 200, 400, 200}},
  {"width: height in proportion",      400, 200, Request(800, 0, 0, false, 0, false),   1000, {800, 400, 800, 400}},
  {"height: width in proportion",      400, 200, Request(0, 100, 0, false, 0, false),   1000, {200, 100, 200, 100}},
  {"both: the picture distorted",      400, 200, Request(300, 300, 0, false, 0, false), 1000, {300, 300, 300, 300}},
  {"both in proportion: the smaller",  400, 200, Request(300, 300, 0, true, 0, false),  1000, {300, 150, 300, 150}},
  {"scale",                            400, 200, Request(0, 0, 1.5, false, 0, false),   1000, {600, 300, 600, 300}},
  {"width wins over scale",            400, 200, Request(500, 0, 3, false, 0, false),   1000, {500, 250, 500, 250}},
  {"a quarter turn swaps the box",     400, 200, Request(0, 0, 0, false, 90, false),    1000, {400, 200, 200, 400}},
  {"width before the angle: the picture's", 400, 200, Request(600, 0, 0, false, 90, false), 1000, {600, 300, 300, 600}},
  {"width after the angle: the box's", 400, 200, Request(100, 0, 0, false, 270, true), 1000, {200, 100, 100, 200}},
  {"a half turn keeps the box",        400, 200, Request(0, 0, 0, false, 180, false),   1000, {400, 200, 400, 200}},
  {"wider than the column: narrowed",  400, 200, Request(4000, 0, 0, false, 0, false),  1000, {1000, 500, 1000, 500}},
  {"a turned box narrowed by its width", 400, 200, Request(0, 4000, 0, false, 90, false), 1000, {2000, 1000, 1000, 2000}},
  {"no natural size gives nothing",    0, 200, Request(800, 0, 0, false, 0, false),     1000, {0, 0, 0, 0}},
};

TEST(GraphicsOptions, PicturesAreSizedAsGraphicxSizesThem) {
  for (const SizeCase& c : kSizeCases) {
    const PictureSize got = SizePicture(c.natural_w, c.natural_h, c.request, c.widest);
    EXPECT_EQ(got.width, c.expected.width) << c.what;
    EXPECT_EQ(got.height, c.expected.height) << c.what;
    EXPECT_EQ(got.box_width, c.expected.box_width) << c.what;
    EXPECT_EQ(got.box_height, c.expected.box_height) << c.what;
  }
}

TEST(GraphicsFiles, NamesAreTriedInLaTeXsOrder) {
  const std::vector<std::string> endings = {".pdf", ".png"};
  // Without an ending: each ending in turn, first beside the document, then
  // in the \graphicspath folders, and last the name as it stands.
  EXPECT_EQ(CandidatePaths("doc", "fig", {"figs/", "/abs/"}, endings),
            (std::vector<std::string>{"doc/fig.pdf", "doc/figs/fig.pdf", "/abs/fig.pdf", "doc/fig.png",
                                      "doc/figs/fig.png", "/abs/fig.png", "doc/fig", "doc/figs/fig", "/abs/fig"}));
  // With one of the endings: as it stands only; in the current folder with
  // no folder in front.
  EXPECT_EQ(CandidatePaths(".", "fig.png", {}, endings), (std::vector<std::string>{"fig.png"}));
  // An ending that is none of them: the endings are tried after it.
  EXPECT_EQ(CandidatePaths(".", "fig.v2", {}, endings),
            (std::vector<std::string>{"fig.v2.pdf", "fig.v2.png", "fig.v2"}));
  // An absolute name takes no folder.
  EXPECT_EQ(CandidatePaths("doc", "/x/y.pdf", {"figs"}, endings), (std::vector<std::string>{"/x/y.pdf"}));
  // pdfLaTeX's own order: PDF before PNG before JPEG, PostScript last.
  const std::vector<std::string>& own = DefaultGraphicsExtensions();
  ASSERT_GE(own.size(), 4u);
  EXPECT_EQ(own[0], ".pdf");
  EXPECT_EQ(own[1], ".png");
  EXPECT_EQ(own[2], ".jpg");
  EXPECT_EQ(own.back(), ".ps");
}

TEST(GraphicsFiles, FileNamesLoseTheirProtectingBracesAndQuotes) {
  EXPECT_EQ(GraphicsFileName(" {fig.1}.png "), "fig.1.png");
  EXPECT_EQ(GraphicsFileName("\"my figure\""), "my figure");
  EXPECT_EQ(GraphicsFileName("  "), "");
  EXPECT_EQ(DocumentFolder("paper.tex"), ".");
  EXPECT_EQ(DocumentFolder("thesis/main.tex"), "thesis");
  EXPECT_EQ(DocumentFolder("/main.tex"), "/");
  EXPECT_EQ(DocumentFolder(""), ".");
}

class FolderRule : public ScratchDir {};

TEST_F(FolderRule, OnlyFilesInsideTheDocumentsFolderAreRead) {
  std::filesystem::create_directories(PathOf("doc/figs"));
  std::filesystem::create_directories(PathOf("elsewhere"));
  WriteFile("doc/figs/in.png", "x");
  WriteFile("elsewhere/out.png", "x");
  std::filesystem::create_symlink(PathOf("elsewhere/out.png"), PathOf("doc/link.png"));
  std::filesystem::create_symlink(PathOf("doc/figs/in.png"), PathOf("doc/inner-link.png"));
  const std::string doc = PathOf("doc");
  std::string real;
  EXPECT_TRUE(InsideFolder(doc, doc + "/figs/in.png", real));
  EXPECT_EQ(real, std::filesystem::canonical(PathOf("doc/figs/in.png")).string());
  EXPECT_TRUE(InsideFolder(doc, doc + "/figs/../figs/in.png", real));
  EXPECT_TRUE(InsideFolder(doc, doc + "/inner-link.png", real));
  // Out by "..", by an absolute name, or through a link.
  EXPECT_FALSE(InsideFolder(doc, doc + "/../elsewhere/out.png", real));
  EXPECT_FALSE(InsideFolder(doc, PathOf("elsewhere/out.png"), real));
  EXPECT_FALSE(InsideFolder(doc, doc + "/link.png", real));
  // A folder whose name begins like the document's is another folder.
  std::filesystem::create_directories(PathOf("doc2"));
  WriteFile("doc2/x.png", "x");
  EXPECT_FALSE(InsideFolder(doc, PathOf("doc2/x.png"), real));
  EXPECT_FALSE(InsideFolder(doc, doc + "/none.png", real));
  EXPECT_TRUE(IsRegularFile(doc + "/link.png"));
  EXPECT_FALSE(IsRegularFile(doc + "/figs"));
}

// The pixels of a PNG file that EncodeRgbPng wrote: width, height and the
// rows of RGB bytes after their filter bytes (all 0, none).
struct RgbPicture {
  uint32_t width = 0, height = 0;
  std::vector<std::string> rows;
};

uint32_t Big32(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

RgbPicture DecodeRgb(const std::string& png) {
  RgbPicture p;
  std::string idat;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t n = Big32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      p.width = Big32(png, at + 8);
      p.height = Big32(png, at + 12);
      EXPECT_EQ(png[at + 16], 8);  // bit depth
      EXPECT_EQ(png[at + 17], 2);  // colour type RGB
    }
    if (type == "IDAT") idat += png.substr(at + 8, n);
    at += 12 + n;
  }
  std::string raw(static_cast<size_t>(p.height) * (p.width * 3 + 1), '\0');
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(&raw[0]), &size, reinterpret_cast<const Bytef*>(idat.data()),
                       idat.size()),
            Z_OK);
  for (uint32_t y = 0; y < p.height; ++y) {
    const size_t at = y * (p.width * 3 + 1);
    EXPECT_EQ(raw[at], 0);
    p.rows.push_back(raw.substr(at + 1, p.width * 3));
  }
  return p;
}

// A 3 x 2 page: red, green, blue above, black, white, grey below, as one
// letter a pixel for the comparisons.
const std::string kPpm = std::string("P6\n# Ghostscript\n3 2\n255\n") +
                         std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff", 9) +
                         std::string("\x00\x00\x00\xff\xff\xff\x80\x80\x80", 9);

std::string Letters(const RgbPicture& p) {
  std::string out;
  for (const std::string& row : p.rows) {
    for (size_t i = 0; i + 2 < row.size(); i += 3) {
      const std::string px = row.substr(i, 3);
      out += px == std::string("\xff\x00\x00", 3)   ? 'r'
             : px == std::string("\x00\xff\x00", 3) ? 'g'
             : px == std::string("\x00\x00\xff", 3) ? 'b'
             : px == std::string("\x00\x00\x00", 3) ? 'k'
             : px == "\xff\xff\xff"                 ? 'w'
                                                    : '.';
    }
    out += '/';
  }
  return out;
}

TEST(FigureRendering, RenderedPagesAreTurnedAnticlockwiseAsLaTeXTurnsThem) {
  const struct {
    int angle;
    uint32_t width, height;
    const char* rows;
  } cases[] = {
      {0, 3, 2, "rgb/kw./"},
      {90, 2, 3, "b./gw/rk/"},    // the right column comes to the top
      {180, 3, 2, ".wk/bgr/"},
      {270, 2, 3, "kr/wg/.b/"},   // the left column comes to the top, turned the other way
  };
  for (const auto& c : cases) {
    std::string png, problem;
    ASSERT_TRUE(PpmToPng(kPpm, c.angle, 200, png, problem)) << problem;
    const RgbPicture p = DecodeRgb(png);
    EXPECT_EQ(p.width, c.width) << c.angle;
    EXPECT_EQ(p.height, c.height) << c.angle;
    EXPECT_EQ(Letters(p), c.rows) << c.angle;
  }
}

TEST(FigureRendering, APageThatIsNoWholePpmIsRefused) {
  std::string png, problem;
  EXPECT_FALSE(PpmToPng("P5\n3 2\n255\n", 0, 200, png, problem));
  EXPECT_FALSE(PpmToPng("P6\n3 2\n65535\n", 0, 200, png, problem));
  EXPECT_FALSE(PpmToPng(kPpm.substr(0, kPpm.size() - 1), 0, 200, png, problem));  // a byte short
  EXPECT_FALSE(PpmToPng("P6\n0 2\n255\n", 0, 200, png, problem));
  EXPECT_FALSE(PpmToPng("P6\n99999999999 2\n255\n", 0, 200, png, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(png.empty());
}

}  // namespace
