// Direct translations: command names that direct.cfg maps to RTF text.
#pragma once
#include <string>

struct Conversion;

int TryDirectConvert(Conversion& q, const std::string& name);
