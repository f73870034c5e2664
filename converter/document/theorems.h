// Theorem-like environments and proofs (target=modern), set as amsthm's
// plain style sets them: a bold lead "Theorem 1." (with its note, "Theorem
// 1 (Note)."), then the body in italics (upright under \theoremstyle
// definition or remark); a proof begins with an italic "Proof." and ends
// with a square.  A \label inside names the theorem's number.
#pragma once
#include <string>

struct Conversion;

// \newtheorem{name}{Title}[within], \newtheorem{name}[shared]{Title} and
// \newtheorem*{name}{Title}.
void CmdNewTheorem(Conversion& q, int code);
// \theoremstyle{plain|definition|remark}: the style of the kinds defined next.
void CmdTheoremStyle(Conversion& q, int code);
// \begin (code with kBeginFlag) or \end of an environment that params does
// not name: 1 when it is a theorem-like kind of the document, 0 otherwise.
int TheoremEnvironment(Conversion& q, const std::string& name, int code);
// The proof environment.
void CmdProof(Conversion& q, int code);
