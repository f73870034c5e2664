// Text of the RTF that is known only after its place has been written: the
// number that a \ref shows when its \label comes later, a picture that one
// batch renders at the end.  Its place is kept as a slot in the in-memory RTF,
// and every slot is filled once, when the RTF is written out (also the partial
// RTF of a fatal error, so a filler must cope with what is not known yet).
// A rewind of the output (tabbing's \kill) drops the slots it cuts.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Conversion;
struct CoreState;

// Writes the text of one slot: the conversion and the key the slot was given.
using LateFill = void (*)(Conversion& q, size_t key, std::string& out);

struct LateSlot {
  size_t pos;     // where the text goes in the RTF
  LateFill fill;  // what writes it
  size_t key;     // what the filler looks up
};

class LateOutput {
 public:
  // Slots are kept in the order of their places; the output only grows or
  // is cut back, so a new slot nearly always goes at the end.
  void Add(size_t pos, LateFill fill, size_t key);
  // Drops every slot at pos or after it: a slot at the cut stands for text
  // that follows the byte before it, which the cut removes too.
  void DropFrom(size_t pos);
  // Drops the slots added after the first `count` (text converted aside).
  void KeepFirst(size_t count) {
    if (count < slots_.size()) slots_.resize(count);
  }
  bool empty() const { return slots_.empty(); }
  const std::vector<LateSlot>& slots() const { return slots_; }

 private:
  std::vector<LateSlot> slots_;
};

// Keeps a slot at the current write position of the RTF.
void ReserveLateText(CoreState& q, LateFill fill, size_t key);

// Moves the RTF's write position back to pos and drops everything from there
// on: the bytes and the slots.
void RewindOutput(CoreState& q, size_t pos);
// Takes back what was written from pos on, which is the end of the output:
// its bytes and the slots added since there were `slots` (a slot reserved
// at pos before stays).
void TakeBackOutput(CoreState& q, size_t pos, size_t slots);

// The RTF bytes from `begin` to `end` as they will be written out, every slot
// among them filled (a slot at `begin` is among them, one at `end` is not): a copy of converted text for a place further on (a
// heading's title in the table of contents).  Call it only while the RTF is
// written out, when every slot can be filled; bytes past the output's end
// (cut by a rewind) are not there.  The slots of `left_out` are left out:
// those of the copy's own bookmarks, which must not stand twice.
std::string FilledRange(CoreState& q, size_t begin, size_t end, LateFill left_out = nullptr);

// A stretch of the RTF cut out with its slots, to be written again
// elsewhere (the head of a long table, put on top of it).
struct OutputPiece {
  std::string bytes;
  std::vector<LateSlot> slots;  // positions counted from the piece's start
};
// Cuts everything written from `pos` on out of the RTF, into a piece.
OutputPiece CutOutput(CoreState& q, size_t pos);
// Writes the piece (bytes and slots) at the current position.
void PasteOutput(CoreState& q, const OutputPiece& piece);
// The first `size` bytes of a piece and their slots.
OutputPiece PieceStart(const OutputPiece& piece, size_t size);
// The rest of the piece after them.
OutputPiece PieceRest(const OutputPiece& piece, size_t size);

// Hands the RTF to write piece by piece, each slot's text in its place;
// false as soon as write does.
bool WriteFilledOutput(CoreState& q, const std::function<bool(std::string_view)>& write);
