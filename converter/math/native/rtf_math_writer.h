// The RTF math writer: the tree of a formula as RTF math, the Office Math
// elements (OMML) in RTF syntax that Word and LibreOffice open as editable
// equations.  Each node becomes its element (\mf a fraction, \msSup a
// superscript, \mnary a large operator ...); every leaf is a run (\mr).
// Among the forms that mean the same to Word it writes those that
// LibreOffice reads as meant (libreoffice_forms.h).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "math/native/math_tree.h"

// The room the writer works in: a caller that writes many formulas keeps
// one from formula to formula, and the writer then allocates nothing for
// them once it has grown.
class RtfMathRoom {
 public:
  RtfMathRoom();
  ~RtfMathRoom();
  RtfMathRoom(const RtfMathRoom&) = delete;
  RtfMathRoom& operator=(const RtfMathRoom&) = delete;
  struct Pools;
  Pools& pools() { return *pools_; }

 private:
  std::unique_ptr<Pools> pools_;
};

// Appends one math zone holding `row`: {\mmath{\*\moMath ...}} in the text,
// or with `display` {\mmath{\*\moMathPara{\*\moMath ...}}}, the form of a
// display in a paragraph of its own.
void WriteRtfMath(const MathNode& row, bool display, std::string& out);
void WriteRtfMath(const MathNode& row, bool display, std::string& out, RtfMathRoom& room);

// Appends the RTF text of UTF-8 `text` as a run of math or a number beside
// it holds it: ASCII as it is (\ { } escaped), the rest as \uN?.
void AppendRtfText(std::string_view text, std::string& out);
