// How formulas are written where no -m or -M asks for pictures: config.cfg's
// key formulas chooses the formula writer once (UseFormulaForm, writers.cpp).
//
// formulas=text (the default) writes them as the converter always has: the
// scanner converts their source as text in math mode.  formulas=native
// writes each as an equation (RTF math, which Word and LibreOffice open as
// an editable formula): its source is read ahead from the input, up to its
// end marker, by the math reader (math/native/), written by the RTF math
// writer, and the input moves on to the end marker, whose handler closes
// the formula as before.  A display gets paragraphs of its own, one a row,
// with its equation numbers at the right margin.
//
// What the math reader cannot read (a command it does not know, broken
// braces) is rendered as a picture when the formulas can be rendered (the
// LaTeX commands of config.cfg are there and may be trusted), and else
// written as its source in italics; one warning names the formula's line
// and what was not understood.  A formula whose end marker does not come
// (before an empty line) is left to the text form.
#pragma once

struct Conversion;

struct FormulaWriter {
  // At the opening of a formula of rendering code `code` (math/equations.h)
  // that is not rendered, its level just pushed (and for a display before
  // its paragraph): writes the formula whole and moves the input to its end
  // marker, true; false leaves it to the text form, the input as it was.
  bool (*write_formula)(Conversion& q, int code);
  // The math font: its entry at the end of the font table, numbered
  // `number`, and the math properties that follow the table and name it.
  void (*font_table_end)(Conversion& q, int number);
  void (*after_font_table)(Conversion& q);
};

extern const FormulaWriter kTextFormulas;
extern const FormulaWriter kNativeFormulas;
