// Slots of the RTF filled when it is written out: each slot's text lands at
// its place, a rewind drops the slots it cuts, and the filler sees its key.
#include <gtest/gtest.h>

#include <string>

#include "core/late_output.h"
#include "document/rtf_aside.h"
#include "test_conversion.h"

namespace {

void FillKey(Conversion&, size_t key, std::string& out) { out = "<" + std::to_string(key) + ">"; }
void FillNothing(Conversion&, size_t, std::string&) {}

std::string Written(Conversion& q) {
  std::string all;
  EXPECT_TRUE(WriteFilledOutput(q, [&all](std::string_view piece) {
    all.append(piece);
    return true;
  }));
  return all;
}

TEST(LateOutput, EachSlotIsFilledAtItsPlace) {
  TestConversion f;
  ReserveLateText(f.q, FillKey, 1);
  f.q.fRtf.put("ab");
  ReserveLateText(f.q, FillKey, 2);
  ReserveLateText(f.q, FillNothing, 3);
  ReserveLateText(f.q, FillKey, 4);
  f.q.fRtf.put("cd");
  ReserveLateText(f.q, FillKey, 5);
  EXPECT_EQ(Written(f.q), "<1>ab<2><4>cd<5>");
  EXPECT_EQ(f.Rtf(), "abcd");  // the buffer itself holds no slot text
}

TEST(LateOutput, RewindDropsTheSlotsItCutsAndKeepsTheOthers) {
  TestConversion f;
  f.q.fRtf.put("ab");
  ReserveLateText(f.q, FillKey, 1);
  const size_t line = f.q.fRtf.tell();
  f.q.fRtf.put("killed");
  ReserveLateText(f.q, FillKey, 2);
  f.q.fRtf.put("x");
  RewindOutput(f.q, line + 1);  // cuts inside the line: slot 2 goes, slot 1 stays
  EXPECT_EQ(Written(f.q), "ab<1>k");
  RewindOutput(f.q, line);      // a slot at the cut belongs to what is cut
  f.q.fRtf.put("new");
  EXPECT_EQ(Written(f.q), "abnew");
}

TEST(LateOutput, AFailedWriteStopsTheOutput) {
  TestConversion f;
  f.q.fRtf.put("ab");
  ReserveLateText(f.q, FillKey, 1);
  f.q.fRtf.put("cd");
  int pieces = 0;
  EXPECT_FALSE(WriteFilledOutput(f.q, [&pieces](std::string_view) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);
}

// A piece cut out keeps its slots, counted from its start, and writes them
// again where it is put back, in its place among the others; its two parts
// split the slots at the boundary as they split the bytes.
TEST(LateOutput, ACutPieceTakesItsSlotsWhereItIsPutBack) {
  TestConversion f;
  f.q.fRtf.put("ab");
  ReserveLateText(f.q, FillKey, 1);
  f.q.fRtf.put("cd");
  ReserveLateText(f.q, FillKey, 2);
  f.q.fRtf.put("ef");
  const OutputPiece piece = CutOutput(f.q, 2);
  EXPECT_EQ(piece.bytes, "cdef");
  EXPECT_EQ(Written(f.q), "ab");
  f.q.fRtf.put("X");
  ReserveLateText(f.q, FillKey, 3);
  PasteOutput(f.q, piece);
  PasteOutput(f.q, PieceRest(piece, 2));
  PasteOutput(f.q, PieceStart(piece, 2));
  EXPECT_EQ(Written(f.q), "abX<3><1>cd<2>ef<2>ef<1>cd");
}

}  // namespace

// A copy of a range of the RTF (a heading's title for the table of
// contents) holds the text of the slots inside it (a slot at its start
// too), but for those of the filler left out, and not the one at its end.
TEST(LateOutput, ARangeIsCopiedWithItsSlotsFilled) {
  TestConversion f;
  f.q.fRtf.put("a");
  ReserveLateText(f.q, FillKey, 1);  // before the range: not in it
  f.q.fRtf.put("b");
  const size_t begin = f.q.fRtf.tell();
  ReserveLateText(f.q, FillNothing, 2);  // the copy's own bookmark, left out below
  ReserveLateText(f.q, FillKey, 3);
  f.q.fRtf.put("cd");
  ReserveLateText(f.q, FillKey, 4);
  f.q.fRtf.put("e");
  const size_t end = f.q.fRtf.tell();
  ReserveLateText(f.q, FillKey, 5);  // at the end: the text after the range
  f.q.fRtf.put("fg");
  EXPECT_EQ(FilledRange(f.q, begin, end), "<3>cd<4>e");
  EXPECT_EQ(FilledRange(f.q, begin, end, FillKey), "cde");
  EXPECT_EQ(FilledRange(f.q, end, begin), "");
  // A range past the output's end (cut by a rewind) is what is left of it.
  RewindOutput(f.q, begin + 1);
  EXPECT_EQ(FilledRange(f.q, begin, end), "<3>c");
}

// Text converted aside (a short title, a citation's note) is taken back out
// of the output with the slots it made; a slot that stood at its place
// before (the name after a \cref) stays.
TEST(LateOutput, TextConvertedAsideLeavesTheSlotsBeforeIt) {
  TestConversion f;
  f.InBody();
  f.q.fRtf.put("ab");
  ReserveLateText(f.q, FillKey, 1);
  const std::string aside = ConvertAside(f.q, "x\\ref{y}");
  EXPECT_NE(aside.find('x'), std::string::npos);
  EXPECT_NE(aside.find("REF y"), std::string::npos);
  EXPECT_EQ(f.Rtf(), "ab");
  EXPECT_EQ(Written(f.q), "ab<1>");
}
