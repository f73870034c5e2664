// The formula cache across runs (config.cfg cache=yes, as shipped; off with
// --no-cache): the picture of every formula rendered, kept in
// $XDG_CACHE_HOME/quillet (else ~/.cache/quillet), so that converting the
// same paper again renders nothing.
//
// An entry is one file, named by a hash of its key and holding the key
// itself: the formula's kind, size command, source and document head, the
// four rendering commands of config.cfg and the picture form of the target.
// A hit needs the whole key to match, so two keys of one hash never mix; an
// entry that does not read back whole (cut short, damaged, another format)
// is a miss, and the new picture replaces it.  Entries are written to a
// temporary file and renamed into place, readable by the owner alone, so
// runs at once never see half an entry.  A folder that is not the user's own
// or that others may write is not used (a warning says so once).  When a run
// has added entries, the oldest (by their last use) go until the folder
// holds at most config.cfg's cachelimit megabytes.
#pragma once
#include <string>

#include "state/math.h"

struct Conversion;

// The picture that an earlier run rendered for the formula, with its
// closing "}"; false when there is none (or no cache).
bool FindCachedPicture(Conversion& q, const FormulaText& text, std::string& picture);
// Keeps the picture of a formula just rendered.
void CachePicture(Conversion& q, const FormulaText& text, const std::string& picture);
// At the end of the run: drops the oldest entries beyond the size limit.
void TrimFormulaCache(Conversion& q);

// The parts of an entry, for the tests: the file's bytes for a key and a
// picture, and the picture of such bytes when they hold that key whole.
std::string CacheEntryBytes(const std::string& key, const std::string& picture);
bool ReadCacheEntry(const std::string& bytes, const std::string& key, std::string& picture);
