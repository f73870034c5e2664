#include "conversion.h"

#include "core/conversion_base.h"
#include "tables_and_hooks.h"

Conversion::Conversion(std::ostream& out, std::ostream& err) : CoreState(out, err) {
  self = this;
  tables = &QuilletTables();
  hooks = &QuilletHooks();
}

CoreState& AsCore(Conversion& q) { return q; }
