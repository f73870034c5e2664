// The writers of the two targets, and the one place that chooses between
// them: each member names the topic's instance for that target (see
// writer.h for what each covers and how to add one).
#include "writer.h"

#include "characters/accents.h"
#include "characters/colours.h"
#include "characters/document_language.h"
#include "characters/font_state.h"
#include "characters/logos.h"
#include "conversion.h"
#include "document/heading_writer.h"
#include "document/lists.h"
#include "document/partial_rtf.h"
#include "document/reference_writer.h"
#include "document/short_verb.h"
#include "math/formulas.h"
#include "math/native_formulas.h"
#include "math/pbm_picture.h"
#include "tables/table_writer.h"
#include "tables_and_hooks.h"

namespace {

// Binds a conversion to its output form through pointers into constant tables. UseTarget stores
// the target with its writer and command tables, and UseFormulaForm does the same for formulas.
// Both just assign fields of the Conversion, so output already written stays as it is, and neither
// undoes the other's choice.
const RtfWriter kClassicWriter = {
    .headings = &kClassicHeadings,
    .lists = &kClassicLists,
    .references = &kClassicReferences,
    .language = &kClassicLanguage,
    .fonts = &kClassicFonts,
    .accents = &kClassicAccents,
    .logos = &kClassicLogos,
    .colours = &kClassicColours,
    .short_verbs = &kClassicShortVerbs,
    .tables = &kClassicTableRows,
    .pictures = &kClassicPictures,
    .parens = &kClassicParens,
    .partial_rtf = &kClassicPartialRtf,
};

// A member left out of either table becomes a null pointer without an error, and the initializers
// must follow the order of RtfWriter's members.
const RtfWriter kModernWriter = {
    .headings = &kModernHeadings,
    .lists = &kModernLists,
    .references = &kModernReferences,
    .language = &kModernLanguage,
    .fonts = &kModernFonts,
    .accents = &kModernAccents,
    .logos = &kModernLogos,
    .colours = &kModernColours,
    .short_verbs = &kModernShortVerbs,
    .tables = &kModernTableRows,
    .pictures = &kModernPictures,
    .parens = &kModernParens,
    .partial_rtf = &kModernPartialRtf,
};

}  // namespace

const RtfWriter& ClassicWriter() { return kClassicWriter; }

void UseTarget(Conversion& q, RtfTarget target) {
  const bool modern = target == RtfTarget::kModern;
  q.config.target = target;
  // Any target but kModern gets the classic writer.
  q.writer = modern ? &kModernWriter : &kClassicWriter;
  // The address is kept, so QuilletTables must return an index that outlives the conversion.
  q.tables = &QuilletTables(target);
}

const FormulaWriter& TextFormulaWriter() { return kTextFormulas; }

void UseFormulaForm(Conversion& q, FormulaForm form) {
  q.config.formulas = form;
  // Held apart from q.writer, so kClassic with kNative is a valid pair.
  q.formulas = form == FormulaForm::kNative ? &kNativeFormulas : &kTextFormulas;
}
