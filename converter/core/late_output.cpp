/*
 * Keeps a list, sorted by position, of places in the RTF whose text is filled in later. Bytes and
 * slots must be cut or moved together, so the functions here that edit the output do both. Copying
 * and writing out walk the list in order, alternating stretches of bytes with the fillers' text.
 */
#include "core/late_output.h"

#include <algorithm>

#include "core/conversion_base.h"
#include "core/state.h"

void LateOutput::Add(size_t pos, LateFill fill, size_t key) {
  const LateSlot slot{pos, fill, key};
  if (slots_.empty() || slots_.back().pos <= pos) {
    slots_.push_back(slot);
    return;
  }
  // The upper bound puts a slot after those already at its place, as the append above does: with
  // slots at 10 and 40, a new 10 goes between them.
  auto at = std::upper_bound(slots_.begin(), slots_.end(), pos,
                             [](size_t p, const LateSlot& s) { return p < s.pos; });
  slots_.insert(at, slot);
}

void LateOutput::DropFrom(size_t pos) {
  while (!slots_.empty() && slots_.back().pos >= pos) slots_.pop_back();
}

void ReserveLateText(CoreState& q, LateFill fill, size_t key) { q.late.Add(q.fRtf.tell(), fill, key); }

void RewindOutput(CoreState& q, size_t pos) {
  q.fRtf.seek(pos);
  q.fRtf.truncate();
  q.late.DropFrom(q.fRtf.tell());
}

std::string FilledRange(CoreState& q, size_t begin, size_t end, LateFill left_out) {
  const std::string_view bytes = q.fRtf.bytes();
  end = std::min(end, bytes.size());
  std::string out;
  if (begin >= end) return out;
  const std::vector<LateSlot>& slots = q.late.slots();
  auto slot = std::lower_bound(slots.begin(), slots.end(), begin,
                               [](const LateSlot& s, size_t p) { return s.pos < p; });
  size_t done = begin;
  std::string text;
  for (; slot != slots.end() && slot->pos < end; ++slot) {
    out.append(bytes.substr(done, slot->pos - done));
    done = slot->pos;
    // The bytes before a left-out slot are already copied; only its own text is skipped.
    if (slot->fill == left_out) continue;
    text.clear();
    slot->fill(*q.self, slot->key, text);
    out += text;
  }
  out.append(bytes.substr(done, end - done));
  return out;
}

void TakeBackOutput(CoreState& q, size_t pos, size_t slots) {
  q.fRtf.seek(pos);
  q.fRtf.truncate();
  // Cut by count, not by position: with slots at 5 and 30 and then another at 30, a count of 2
  // keeps the older 30, which DropFrom(30) would lose.
  q.late.KeepFirst(slots);
}

OutputPiece CutOutput(CoreState& q, size_t pos) {
  OutputPiece piece;
  const std::string_view bytes = q.fRtf.bytes();
  if (pos < bytes.size()) piece.bytes.assign(bytes.substr(pos));
  for (const LateSlot& slot : q.late.slots()) {
    // Copied before the rewind drops them; with pos 100, a slot at 130 becomes 30.
    if (slot.pos >= pos) piece.slots.push_back(LateSlot{slot.pos - pos, slot.fill, slot.key});
  }
  RewindOutput(q, pos);
  return piece;
}

void PasteOutput(CoreState& q, const OutputPiece& piece) {
  const size_t start = q.fRtf.tell();
  for (const LateSlot& slot : piece.slots) q.late.Add(start + slot.pos, slot.fill, slot.key);
  q.fRtf.put(piece.bytes);
}

OutputPiece PieceStart(const OutputPiece& piece, size_t size) {
  OutputPiece part;
  part.bytes = piece.bytes.substr(0, std::min(size, piece.bytes.size()));
  for (const LateSlot& slot : piece.slots) {
    // A slot exactly at size is left to PieceRest, where it gets position 0, so none is lost or
    // doubled.
    if (slot.pos < size) part.slots.push_back(slot);
  }
  return part;
}

OutputPiece PieceRest(const OutputPiece& piece, size_t size) {
  OutputPiece part;
  if (size < piece.bytes.size()) part.bytes = piece.bytes.substr(size);
  for (const LateSlot& slot : piece.slots) {
    if (slot.pos >= size) part.slots.push_back(LateSlot{slot.pos - size, slot.fill, slot.key});
  }
  return part;
}

bool WriteFilledOutput(CoreState& q, const std::function<bool(std::string_view)>& write) {
  const std::string_view bytes = q.fRtf.bytes();
  size_t done = 0;
  std::string text;
  for (const LateSlot& slot : q.late.slots()) {
    const size_t pos = std::min(slot.pos, bytes.size());
    if (pos > done && !write(bytes.substr(done, pos - done))) return false;
    done = std::max(done, pos);
    text.clear();
    slot.fill(*q.self, slot.key, text);
    if (!text.empty() && !write(text)) return false;
  }
  // With no bytes left this succeeds without a call, so write never gets an empty piece.
  return done >= bytes.size() || write(bytes.substr(done));
}
