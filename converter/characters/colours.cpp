#include "characters/colours.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

// A colour by name with its values in the model xcolor defines it in.
struct NamedColour {
  std::string_view name;
  double a, b, c, d;  // rgb (d unused), or cmyk
};

// xcolor's base colours, in rgb as xcolor defines them.
constexpr NamedColour kBaseColours[] = {
    {"red", 1, 0, 0, 0},          {"green", 0, 1, 0, 0},      {"blue", 0, 0, 1, 0},
    {"brown", .75, .5, .25, 0},   {"lime", .75, 1, 0, 0},     {"orange", 1, .5, 0, 0},
    {"pink", 1, .75, .75, 0},     {"purple", .75, 0, .25, 0}, {"teal", 0, .5, .5, 0},
    {"violet", .5, 0, .5, 0},     {"cyan", 0, 1, 1, 0},       {"magenta", 1, 0, 1, 0},
    {"yellow", 1, 1, 0, 0},       {"olive", .5, .5, 0, 0},    {"black", 0, 0, 0, 0},
    {"darkgray", .25, .25, .25, 0}, {"gray", .5, .5, .5, 0},  {"lightgray", .75, .75, .75, 0},
    {"white", 1, 1, 1, 0},
};

// The dvipsnames colours (xcolor's option dvipsnames, dvipsnam.def), in cmyk.
constexpr NamedColour kDvipsColours[] = {
    {"GreenYellow", 0.15, 0, 0.69, 0},  {"Yellow", 0, 0, 1, 0},
    {"Goldenrod", 0, 0.10, 0.84, 0},    {"Dandelion", 0, 0.29, 0.84, 0},
    {"Apricot", 0, 0.32, 0.52, 0},      {"Peach", 0, 0.50, 0.70, 0},
    {"Melon", 0, 0.46, 0.50, 0},        {"YellowOrange", 0, 0.42, 1, 0},
    {"Orange", 0, 0.61, 0.87, 0},       {"BurntOrange", 0, 0.51, 1, 0},
    {"Bittersweet", 0, 0.75, 1, 0.24},  {"RedOrange", 0, 0.77, 0.87, 0},
    {"Mahogany", 0, 0.85, 0.87, 0.35},  {"Maroon", 0, 0.87, 0.68, 0.32},
    {"BrickRed", 0, 0.89, 0.94, 0.28},  {"Red", 0, 1, 1, 0},
    {"OrangeRed", 0, 1, 0.50, 0},       {"RubineRed", 0, 1, 0.13, 0},
    {"WildStrawberry", 0, 0.96, 0.39, 0}, {"Salmon", 0, 0.53, 0.38, 0},
    {"CarnationPink", 0, 0.63, 0, 0},   {"Magenta", 0, 1, 0, 0},
    {"VioletRed", 0, 0.81, 0, 0},       {"Rhodamine", 0, 0.82, 0, 0},
    {"Mulberry", 0.34, 0.90, 0, 0.02},  {"RedViolet", 0.07, 0.90, 0, 0.34},
    {"Fuchsia", 0.47, 0.91, 0, 0.08},   {"Lavender", 0, 0.48, 0, 0},
    {"Thistle", 0.12, 0.59, 0, 0},      {"Orchid", 0.32, 0.64, 0, 0},
    {"DarkOrchid", 0.40, 0.80, 0.20, 0}, {"Purple", 0.45, 0.86, 0, 0},
    {"Plum", 0.50, 1, 0, 0},            {"Violet", 0.79, 0.88, 0, 0},
    {"RoyalPurple", 0.75, 0.90, 0, 0},  {"BlueViolet", 0.86, 0.91, 0, 0.04},
    {"Periwinkle", 0.57, 0.55, 0, 0},   {"CadetBlue", 0.62, 0.57, 0.23, 0},
    {"CornflowerBlue", 0.65, 0.13, 0, 0}, {"MidnightBlue", 0.98, 0.13, 0, 0.43},
    {"NavyBlue", 0.94, 0.54, 0, 0},     {"RoyalBlue", 1, 0.50, 0, 0},
    {"Blue", 1, 1, 0, 0},               {"Cerulean", 0.94, 0.11, 0, 0},
    {"Cyan", 1, 0, 0, 0},               {"ProcessBlue", 0.96, 0, 0, 0},
    {"SkyBlue", 0.62, 0, 0.12, 0},      {"Turquoise", 0.85, 0, 0.20, 0},
    {"TealBlue", 0.86, 0, 0.34, 0.02},  {"Aquamarine", 0.82, 0, 0.30, 0},
    {"BlueGreen", 0.85, 0, 0.33, 0},    {"Emerald", 1, 0, 0.50, 0},
    {"JungleGreen", 0.99, 0, 0.52, 0},  {"SeaGreen", 0.69, 0, 0.50, 0},
    {"Green", 1, 0, 1, 0},              {"ForestGreen", 0.91, 0, 0.88, 0.12},
    {"PineGreen", 0.92, 0, 0.59, 0.25}, {"LimeGreen", 0.50, 0, 1, 0},
    {"YellowGreen", 0.44, 0, 0.74, 0},  {"SpringGreen", 0.26, 0, 0.76, 0},
    {"OliveGreen", 0.64, 0, 0.95, 0.40}, {"RawSienna", 0, 0.72, 1, 0.45},
    {"Sepia", 0, 0.83, 1, 0.70},        {"Brown", 0, 0.81, 1, 0.60},
    {"Tan", 0.14, 0.42, 0.56, 0},       {"Gray", 0, 0, 0, 0.50},
    {"Black", 0, 0, 0, 1},              {"White", 0, 0, 0, 0},
};

int Byte(double value) {
  const double clipped = std::min(1.0, std::max(0.0, value));
  return static_cast<int>(std::lround(clipped * 255));
}

Rgb FromRgb(double r, double g, double b) { return Rgb{Byte(r), Byte(g), Byte(b)}; }

// xcolor's conversion: each of red, green and blue is 1 less the colour's
// part and black's together, at most 1.
Rgb FromCmyk(double c, double m, double y, double k) {
  return FromRgb(1 - std::min(1.0, c + k), 1 - std::min(1.0, m + k), 1 - std::min(1.0, y + k));
}

Rgb FromHsb(double h, double s, double v) {
  const double h6 = (h - std::floor(h)) * 6;
  const int sector = static_cast<int>(h6) % 6;
  const double f = h6 - std::floor(h6);
  const double p = v * (1 - s), t = v * (1 - s * (1 - f)), n = v * (1 - s * f);
  switch (sector) {
    case 0: return FromRgb(v, t, p);
    case 1: return FromRgb(n, v, p);
    case 2: return FromRgb(p, v, t);
    case 3: return FromRgb(p, n, v);
    case 4: return FromRgb(t, p, v);
    default: return FromRgb(v, p, n);
  }
}

// The comma-separated numbers of a colour's values; false unless there are
// exactly `count` of them.
bool Numbers(const std::string& text, size_t count, std::vector<double>& values) {
  values.clear();
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    const std::string field = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    while (end != nullptr && (*end == ' ' || *end == '\t' || *end == '\n')) ++end;
    if (end == field.c_str() || end == nullptr || *end != '\0') return false;
    values.push_back(value);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return values.size() == count;
}

bool HexColour(const std::string& text, Rgb& rgb) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 16);
  rgb = Rgb{static_cast<int>((value >> 16) & 255), static_cast<int>((value >> 8) & 255),
            static_cast<int>(value & 255)};
  return true;
}

// The values of a colour in a model, as \definecolor and the optional model
// argument give them.  Of a list of models (rgb/cmyk) the first counts, with
// the first of the value lists.
bool FromModel(std::string model, std::string values, Rgb& rgb) {
  model = model.substr(0, model.find('/'));
  values = values.substr(0, values.find('/'));
  std::vector<double> v;
  if (model == "rgb" && Numbers(values, 3, v)) rgb = FromRgb(v[0], v[1], v[2]);
  else if (model == "RGB" && Numbers(values, 3, v)) rgb = FromRgb(v[0] / 255, v[1] / 255, v[2] / 255);
  else if (model == "HTML") return HexColour(values, rgb);
  else if (model == "gray" && Numbers(values, 1, v)) rgb = FromRgb(v[0], v[0], v[0]);
  else if (model == "Gray" && Numbers(values, 1, v)) rgb = FromRgb(v[0] / 15, v[0] / 15, v[0] / 15);
  else if (model == "cmyk" && Numbers(values, 4, v)) rgb = FromCmyk(v[0], v[1], v[2], v[3]);
  else if (model == "cmy" && Numbers(values, 3, v)) rgb = FromCmyk(v[0], v[1], v[2], 0);
  else if (model == "hsb" && Numbers(values, 3, v)) rgb = FromHsb(v[0], v[1], v[2]);
  else return false;
  return true;
}

template <size_t N>
const NamedColour* FindNamed(const NamedColour (&table)[N], std::string_view name) {
  for (const NamedColour& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

bool FromName(const Conversion& q, const std::string& name, Rgb& rgb) {
  const auto defined = q.colours.defined.find(name);
  if (defined != q.colours.defined.end()) {
    rgb = defined->second;
    return true;
  }
  if (const NamedColour* row = FindNamed(kBaseColours, name)) {
    rgb = FromRgb(row->a, row->b, row->c);
    return true;
  }
  if (const NamedColour* row = FindNamed(kDvipsColours, name)) {
    rgb = FromCmyk(row->a, row->b, row->c, row->d);
    return true;
  }
  return false;
}

// `percent` of a and the rest of b.
Rgb Mixed(const Rgb& a, const Rgb& b, double percent) {
  const double p = std::min(100.0, std::max(0.0, percent)) / 100;
  auto mix = [p](int x, int y) { return static_cast<int>(std::lround(p * x + (1 - p) * y)); };
  return Rgb{mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

// xcolor's colour expression: an optional minus (the complement), a name,
// and pairs of a percentage and a name, each mixing that much of the colour
// so far with the next name; a last percentage alone mixes with white.
bool FromExpression(const Conversion& q, const std::string& expression, Rgb& rgb) {
  std::string text = TrimmedBlanks(expression);
  bool complement = false;
  while (!text.empty() && text[0] == '-') {
    complement = !complement;
    text.erase(0, 1);
  }
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t bang = text.find('!', at);
    parts.push_back(TrimmedBlanks(text.substr(at, bang == std::string::npos ? std::string::npos : bang - at)));
    if (bang == std::string::npos) break;
    at = bang + 1;
  }
  if (!FromName(q, parts[0], rgb)) return false;
  for (size_t i = 1; i < parts.size(); i += 2) {
    char* end = nullptr;
    const double percent = std::strtod(parts[i].c_str(), &end);
    if (end == parts[i].c_str() || *end != '\0') return false;
    Rgb other{255, 255, 255};
    if (i + 1 < parts.size() && !FromName(q, parts[i + 1], other)) return false;
    rgb = Mixed(rgb, other, percent);
  }
  if (complement) rgb = Rgb{255 - rgb.red, 255 - rgb.green, 255 - rgb.blue};
  return true;
}

// The colour a colour expression names under `model` (empty: a name or a
// mixture of names); false when it names none.
bool ColourOf(const Conversion& q, const std::string& model, const std::string& expression, Rgb& rgb) {
  const std::string trimmed = TrimmedBlanks(model);
  if (trimmed.empty() || trimmed == "named") return FromExpression(q, expression, rgb);
  return FromModel(trimmed, TrimmedBlanks(expression), rgb);
}

// The colour's entry in the colour table, added on its first use.
int ColourNumber(Conversion& q, const Rgb& rgb) {
  std::vector<Rgb>& table = q.colours.table;
  const auto found = std::find(table.begin(), table.end(), rgb);
  if (found != table.end()) return static_cast<int>(found - table.begin()) + 1;
  table.push_back(rgb);
  return static_cast<int>(table.size());
}

std::string ReadArgument(Conversion& q) {
  std::string text;
  GetParam(q, text, 1 << 20);
  return text;
}

std::string ReadOptional(Conversion& q) {
  std::string text;
  GetOptParam(q, text, 1 << 20);
  return text;
}

// A colour argument read under the model given before it: its table
// number, or 0 (the reader's colour) with a warning for a colour that
// quillet does not know, so the text stays as it is.
int ReadColour(Conversion& q, const std::string& model) {
  const std::string expression = ReadArgument(q);
  Rgb rgb;
  if (ColourOf(q, model, expression, rgb)) return ColourNumber(q, rgb);
  warning(q, StrFormat("colour %s at line %d not known, the text keeps its colour", expression.c_str(),
                       static_cast<int>(q.linenumber)),
          "colour not known", expression);
  return 0;
}

// The text argument in a group that starts with `rtf`; a box's text (that
// of \colorbox and \fcolorbox) is not broken across lines, as \mbox's.
void ConvertInGroup(Conversion& q, const std::string& rtf, bool box) {
  std::string text = ReadArgument(q);
  PushEnvironment(q, kLevelGroup);
  q.fRtf.put(rtf);
  const int outer = q.mbox;
  if (box) q.mbox = 1;
  ConvertString(q, text);
  q.mbox = outer;
  PopEnvironment(q, kLevelGroup);
}

std::string Foreground(int number) { return number > 0 ? StrFormat("\\cf%d ", number) : ""; }
// Background colour of the characters: a solid shading in it (Word reads
// the pattern's colour only with a shading; LibreOffice reads either).
std::string Background(int number) { return number > 0 ? StrFormat("\\chshdng0\\chcbpat%d ", number) : ""; }

void DefineColour(Conversion& q, bool let) {
  ReadOptional(q);  // the type (named, ps)
  const std::string name = TrimmedBlanks(ReadArgument(q));
  const std::string model = let ? ReadOptional(q) : ReadArgument(q);
  const std::string values = ReadArgument(q);
  Rgb rgb;
  const bool known = let ? ColourOf(q, "", values, rgb) : FromModel(TrimmedBlanks(model), values, rgb);
  if (known) {
    q.colours.defined[name] = rgb;
    return;
  }
  warning(q, StrFormat("colour %s at line %d not understood (%s{%s}), not defined", name.c_str(),
                       static_cast<int>(q.linenumber), model.c_str(), values.c_str()),
          "colour not understood", name);
}

void FillColourTable(Conversion& q, size_t, std::string& out) {
  if (q.colours.table.empty()) return;
  out = "{\\colortbl;";
  for (const Rgb& rgb : q.colours.table) {
    out += StrFormat("\\red%d\\green%d\\blue%d;", rgb.red, rgb.green, rgb.blue);
  }
  out += "}";
}

void NoColourTable(Conversion&) {}
void ReserveColourTable(Conversion& q) { ReserveLateText(q, FillColourTable, 0); }

}  // namespace

void CmdColour(Conversion& q, int code) {
  switch (code) {
    case kTextColour: {
      const std::string model = ReadOptional(q);
      ConvertInGroup(q, Foreground(ReadColour(q, model)), false);
      return;
    }
    case kColourSwitch: {
      const std::string model = ReadOptional(q);
      const int number = ReadColour(q, model);
      // The switch lasts to the end of the group, in the RTF as in LaTeX;
      // before the document nothing is written.
      if (q.bInDocument == 1 && number > 0) q.fRtf.put(StrFormat("\\cf%d ", number));
      return;
    }
    case kColourBox: {
      const std::string model = ReadOptional(q);
      ConvertInGroup(q, Background(ReadColour(q, model)), true);
      return;
    }
    case kFrameColourBox: {
      const std::string model = ReadOptional(q);
      const int frame = ReadColour(q, model);
      const int background = ReadColour(q, model);
      std::string rtf = "\\chbrdr\\brdrs\\brdrw10\\brsp20";
      if (frame > 0) rtf += StrFormat("\\brdrcf%d", frame);
      rtf += " " + Background(background);
      ConvertInGroup(q, rtf, true);
      return;
    }
    case kDefineColour: DefineColour(q, false); return;
    case kColourLet: DefineColour(q, true); return;
    case kPageColour:
      ReadOptional(q);
      ReadArgument(q);
      return;
    default: return;
  }
}

const ColourWriter kClassicColours = {.colour_table = NoColourTable};
const ColourWriter kModernColours = {.colour_table = ReserveColourTable};
