// The alignment letters that the letter's text commands save while their
// argument is converted, one per command, so that each restores its own.
#pragma once

struct LetterState {
  char address_alignment = 0;
  char signature_alignment = 0;
  char opening_alignment = 0;
  char closing_alignment = 0;
};
