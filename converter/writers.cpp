// The writers of the two targets, and the one place that chooses between
// them: each member names the topic's instance for that target (see
// writer.h for what each covers and how to add one).
#include "writer.h"

#include "characters/document_language.h"
#include "characters/font_state.h"
#include "conversion.h"
#include "document/heading_writer.h"
#include "document/lists.h"
#include "document/partial_rtf.h"
#include "document/reference_writer.h"
#include "math/pbm_picture.h"
#include "tables/table_writer.h"
#include "tables_and_hooks.h"

namespace {

const RtfWriter kClassicWriter = {
    .headings = &kClassicHeadings,
    .lists = &kClassicLists,
    .references = &kClassicReferences,
    .language = &kClassicLanguage,
    .fonts = &kClassicFonts,
    .tables = &kClassicTableRows,
    .pictures = &kClassicPictures,
    .partial_rtf = &kClassicPartialRtf,
};

const RtfWriter kModernWriter = {
    .headings = &kModernHeadings,
    .lists = &kModernLists,
    .references = &kModernReferences,
    .language = &kModernLanguage,
    .fonts = &kModernFonts,
    .tables = &kModernTableRows,
    .pictures = &kModernPictures,
    .partial_rtf = &kModernPartialRtf,
};

}  // namespace

const RtfWriter& ClassicWriter() { return kClassicWriter; }

void UseTarget(Conversion& q, RtfTarget target) {
  const bool modern = target == RtfTarget::kModern;
  q.config.target = target;
  q.writer = modern ? &kModernWriter : &kClassicWriter;
  q.tables = &QuilletTables(target);
}
