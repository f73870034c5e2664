// Table rows of the classic RTF: every row is the row model, an \hline a thin
// row with a top border on every cell, and \cline is dropped.
#include "config/ignoring.h"
#include "conversion.h"
#include "tables/table_writer.h"

namespace {

void PutRowModel(Conversion& q) { q.fRtf.put(q.tabular.RowModel); }

void PutRowEnd(Conversion& q) { q.fRtf.put("\\cell\\row"); }

void PutNextCell(Conversion& q) {
  q.fRtf.put("\\cell\\pard \\intbl ");
  ++q.tabular.TabularColumn;
  q.fRtf.put(JustificationText(q, q.tabular.TabularColumn));
}

void PutRuleRow(Conversion& q) {
  EndRowWithText(q);
  q.fRtf.put(q.tabular.HlineTop);
  PutThinCells(q);
  q.fRtf.put("\n");
  StartRow(q);
}

// As everywhere outside a tabular.
void DropClineRange(Conversion& q) { CmdIgnoreParameter(q, kOneArg); }

void Nothing(Conversion&) {}

}  // namespace

const TableWriter kClassicTableRows = {
    .row_definition = PutRowModel,
    .next_cell = PutNextCell,
    .end_row = PutRowEnd,
    .hline = PutRuleRow,
    .cline = DropClineRange,
    .end_rows = Nothing,
    .float_begin = Nothing,
    .float_end = Nothing,
};
