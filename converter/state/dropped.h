// Content of the document that the modern RTF still leaves out, counted by
// kind, so that the end of the run can say what was dropped and where it
// began (target=modern).
#pragma once
#include <map>
#include <string>

struct DroppedKind {
  int count = 0;
  int first_line = 0;
  std::string first_file;
};

struct DroppedState {
  std::map<std::string, DroppedKind> kinds;  // by the words that name the kind
};
