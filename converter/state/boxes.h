// The boxes a document saves with \sbox and \savebox, for \usebox to show.
#pragma once
#include <string>
#include <unordered_map>

struct BoxState {
  std::unordered_map<std::string, std::string> saved;  // box name (\name) -> its LaTeX text
};
