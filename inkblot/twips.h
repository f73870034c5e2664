// Length conversion for picture goal sizes.
#pragma once

// `size` inches in twips, counting 1445.4 twips to the inch (a twip here is
// 1/20 of a TeX point), truncated towards zero.  Pictures are only ever sized
// in inches, so this is the one unit inkblot needs.
int DimenToTwips(float size);
