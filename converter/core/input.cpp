#include "core/input.h"

int InputSource::GetPastEnd() {
  while (!below_.empty()) {
    Resume();
    if (pos_ < data_.size()) return static_cast<unsigned char>(data_[pos_++]);
  }
  pos_ = data_.size() + 1;
  return kEnd;
}

void InputSource::Resume() {
  pushed_bytes_ -= data_.size();
  Suspended& s = below_.back();
  data_ = std::move(s.data);
  pos_ = s.pos;
  at_letter_ = s.at_letter;
  tag_ = s.tag;
  below_.pop_back();
}

void InputSource::push(std::string text, bool at_letter, uintptr_t tag) {
  while (!below_.empty() && pos_ >= data_.size()) Resume();
  // The count of pushes in a row starts again once the input beneath has
  // moved on: a byte given back there (the look past a command name) does
  // not count as moving on.
  const size_t bottom = below_.empty() ? pos_ : below_.front().pos;
  if (bottom > bottom_mark_) pushes_in_a_row_ = 0;
  bottom_mark_ = bottom;
  ++pushes_in_a_row_;
  pushed_bytes_ += text.size();
  below_.push_back({std::move(data_), pos_, at_letter_, tag_});
  data_ = std::move(text);
  pos_ = 0;
  at_letter_ = at_letter;
  tag_ = tag;
}

size_t InputSource::lowest_with_tag(uintptr_t tag) const {
  for (size_t depth = 1; depth < below_.size(); ++depth) {
    if (below_[depth].tag == tag) return depth;
  }
  if (!below_.empty() && tag_ == tag) return below_.size();
  return below_.size() + 1;
}

void InputSource::DropPushed(size_t from) {
  if (from == 0 || from > below_.size()) return;
  Suspended& s = below_[from - 1];
  data_ = std::move(s.data);
  pos_ = s.pos;
  at_letter_ = s.at_letter;
  tag_ = s.tag;
  below_.resize(from - 1);
  // What follows is read afresh: the count of pushes in a row starts again.
  pushes_in_a_row_ = 0;
  pushed_bytes_ = below_.empty() ? 0 : data_.size();
  for (size_t depth = 1; depth < below_.size(); ++depth) pushed_bytes_ += below_[depth].data.size();
}
