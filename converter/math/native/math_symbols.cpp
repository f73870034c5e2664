/*
 * Supplies what a LaTeX command, a delimiter or a bare character stands for in a formula. Constant
 * tables hold the rows; at program start the four tables of command names are merged into one hash
 * index and the delimiters get another. FindMathEntry and FindDelimiter look names up there, while
 * ClassOfCharacter classes single characters by a switch alone. Results point into the tables and
 * indexes, which last as long as the program and do not change after start-up. Static
 * initialization builds the indexes, so no initializer in another file may rely on a lookup.
 */
#include "math/native/math_symbols.h"

#include <string_view>
#include <unordered_map>

namespace {

// Ordinary: letters and symbols that neither end an operand nor open or close a bracket. In the
// symbol rows the last field is false for letters that LaTeX sets italic, such as \alpha, and true
// for what stands upright, such as \Gamma.
constexpr RunClass O = RunClass::kOrdinary;
// Binary operators. Any of them keeps a function name from taking an argument, but just +, -, \pm
// and \mp end the operand of a large operator, and that test is made on the text: a change to the
// text of \pm or \mp here has to be made in EndsTheOperand as well.
constexpr RunClass B = RunClass::kBinary;
// Relations, arrows included: one ends the operand of a large operator and cannot be the argument
// of a function name. In \sum a_i \to b the sum therefore covers a_i alone.
constexpr RunClass R = RunClass::kRelation;
// Opening brackets. Each raises the reader's count of open brackets, in an operand or after a
// function name, so \sin \langle x \rangle takes everything up to the closing bracket.
constexpr RunClass L = RunClass::kOpening;
// Closing brackets, which lower that count. The count does not compare shapes, so a row given the
// wrong one of these two classes would leave an argument running on or cut it short.
constexpr RunClass C = RunClass::kClosing;
// Punctuation: it ends an operand as a relation does. \colon has this class, whereas the bare
// character : is a relation, so the two stay apart although their text is the same.
constexpr RunClass P = RunClass::kPunctuation;

// clang-format off
const MathSymbol kSymbols[] = {
  // Greek letters: lowercase italic, uppercase upright, as LaTeX sets them.
  {"alpha", "\u03B1", O, false},      {"beta", "\u03B2", O, false},
  {"gamma", "\u03B3", O, false},      {"delta", "\u03B4", O, false},
  {"epsilon", "\u03F5", O, false},    {"varepsilon", "\u03B5", O, false},
  {"zeta", "\u03B6", O, false},       {"eta", "\u03B7", O, false},
  {"theta", "\u03B8", O, false},      {"vartheta", "\u03D1", O, false},
  {"iota", "\u03B9", O, false},       {"kappa", "\u03BA", O, false},
  {"varkappa", "\u03F0", O, false},   {"lambda", "\u03BB", O, false},
  {"mu", "\u03BC", O, false},         {"nu", "\u03BD", O, false},
  {"xi", "\u03BE", O, false},         {"omicron", "\u03BF", O, false},
  {"pi", "\u03C0", O, false},         {"varpi", "\u03D6", O, false},
  {"rho", "\u03C1", O, false},        {"varrho", "\u03F1", O, false},
  {"sigma", "\u03C3", O, false},      {"varsigma", "\u03C2", O, false},
  {"tau", "\u03C4", O, false},        {"upsilon", "\u03C5", O, false},
  {"phi", "\u03D5", O, false},        {"varphi", "\u03C6", O, false},
  {"chi", "\u03C7", O, false},        {"psi", "\u03C8", O, false},
  {"omega", "\u03C9", O, false},      {"digamma", "\u03DD", O, false},
  {"Gamma", "\u0393", O, true},       {"Delta", "\u0394", O, true},
  {"Theta", "\u0398", O, true},       {"Lambda", "\u039B", O, true},
  {"Xi", "\u039E", O, true},          {"Pi", "\u03A0", O, true},
  {"Sigma", "\u03A3", O, true},       {"Upsilon", "\u03A5", O, true},
  {"Phi", "\u03A6", O, true},         {"Psi", "\u03A8", O, true},
  {"Omega", "\u03A9", O, true},
  // amsmath's italic capitals.
  {"varGamma", "\U0001D6E4", O, false},  {"varDelta", "\U0001D6E5", O, false},
  {"varTheta", "\U0001D6E9", O, false},  {"varLambda", "\U0001D6EC", O, false},
  {"varXi", "\U0001D6EF", O, false},     {"varPi", "\U0001D6F1", O, false},
  {"varSigma", "\U0001D6F4", O, false},  {"varUpsilon", "\U0001D6F6", O, false},
  {"varPhi", "\U0001D6F7", O, false},    {"varPsi", "\U0001D6F9", O, false},
  {"varOmega", "\U0001D6FA", O, false},
  // Hebrew.
  {"aleph", "\u2135", O, true},  {"beth", "\u2136", O, true},
  {"gimel", "\u2137", O, true},  {"daleth", "\u2138", O, true},

  // Ordinary symbols of the base tables.
  {"hbar", "\u210F", O, false},        {"hslash", "\u210F", O, false},
  {"imath", "\u0131", O, false},       {"jmath", "\u0237", O, false},
  {"ell", "\u2113", O, false},         {"wp", "\u2118", O, true},
  {"Re", "\u211C", O, true},           {"Im", "\u2111", O, true},
  {"partial", "\u2202", O, false},     {"infty", "\u221E", O, true},
  {"prime", "\u2032", O, true},        {"emptyset", "\u2205", O, true},
  {"nabla", "\u2207", O, true},        {"surd", "\u221A", O, true},
  {"top", "\u22A4", O, true},          {"bot", "\u22A5", O, true},
  {"angle", "\u2220", O, true},        {"triangle", "\u25B3", O, true},
  {"forall", "\u2200", O, true},       {"exists", "\u2203", O, true},
  {"neg", "\u00AC", O, true},          {"lnot", "\u00AC", O, true},
  {"flat", "\u266D", O, true},         {"natural", "\u266E", O, true},
  {"sharp", "\u266F", O, true},        {"clubsuit", "\u2663", O, true},
  {"diamondsuit", "\u2662", O, true},  {"heartsuit", "\u2661", O, true},
  {"spadesuit", "\u2660", O, true},    {"mho", "\u2127", O, true},
  {"Box", "\u25A1", O, true},          {"Diamond", "\u25C7", O, true},
  {"backslash", "\\", O, true},    {"vert", "|", O, true},
  {"Vert", "\u2016", O, true},         {"|", "\u2016", O, true},
  {"dots", "\u2026", O, true},         {"ldots", "\u2026", O, true},
  {"cdots", "\u22EF", O, true},        {"vdots", "\u22EE", O, true},
  {"ddots", "\u22F1", O, true},        {"iddots", "\u22F0", O, true},
  {"dotsc", "\u2026", O, true},        {"dotso", "\u2026", O, true},
  {"dotsb", "\u22EF", O, true},        {"dotsm", "\u22EF", O, true},
  {"dotsi", "\u22EF", O, true},        {"colon", ":", P, true},
  {"ldotp", ".", P, true},             {"cdotp", "\u00B7", P, true},
  {"$", "$", O, true},                 {"%", "%", O, true},
  {"&", "&", O, true},                 {"#", "#", O, true},
  {"_", "_", O, true},                 {"S", "\u00A7", O, true},
  {"P", "\u00B6", O, true},            {"dag", "\u2020", O, true},
  {"ddag", "\u2021", O, true},         {"copyright", "\u00A9", O, true},
  {"pounds", "\u00A3", O, true},       {"lbrack", "[", L, true},
  {"rbrack", "]", C, true},            {"{", "{", L, true},
  {"}", "}", C, true},                 {"lbrace", "{", L, true},
  {"rbrace", "}", C, true},            {"langle", "\u27E8", L, true},
  {"rangle", "\u27E9", C, true},       {"lfloor", "\u230A", L, true},
  {"rfloor", "\u230B", C, true},       {"lceil", "\u2308", L, true},
  {"rceil", "\u2309", C, true},        {"lvert", "|", L, true},
  {"rvert", "|", C, true},             {"lVert", "\u2016", L, true},
  {"rVert", "\u2016", C, true},        {"lgroup", "\u27EE", L, true},
  {"rgroup", "\u27EF", C, true},       {"lmoustache", "\u23B0", L, true},
  {"rmoustache", "\u23B1", C, true},   {"ulcorner", "\u231C", L, true},
  {"urcorner", "\u231D", C, true},     {"llcorner", "\u231E", L, true},
  {"lrcorner", "\u231F", C, true},     {"smallint", "\u222B", O, true},
  // amssymb's ordinary symbols.
  {"vartriangle", "\u25B3", O, true},       {"triangledown", "\u25BD", O, true},
  {"square", "\u25A1", O, true},            {"lozenge", "\u25CA", O, true},
  {"circledS", "\u24C8", O, true},          {"measuredangle", "\u2221", O, true},
  {"nexists", "\u2204", O, true},           {"Finv", "\u2132", O, true},
  {"Game", "\u2141", O, true},              {"Bbbk", "\U0001D55C", O, true},
  {"backprime", "\u2035", O, true},         {"varnothing", "\u2205", O, true},
  {"blacktriangle", "\u25B2", O, true},     {"blacktriangledown", "\u25BC", O, true},
  {"blacksquare", "\u25A0", O, true},       {"blacklozenge", "\u29EB", O, true},
  {"bigstar", "\u2605", O, true},           {"sphericalangle", "\u2222", O, true},
  {"complement", "\u2201", O, true},        {"eth", "\u00F0", O, false},
  {"diagup", "\u2571", O, true},            {"diagdown", "\u2572", O, true},
  {"checkmark", "\u2713", O, true},         {"maltese", "\u2720", O, true},
  {"yen", "\u00A5", O, true},               {"circledR", "\u00AE", O, true},

  // Binary operators of the base tables.
  {"pm", "\u00B1", B, true},              {"mp", "\u2213", B, true},
  {"times", "\u00D7", B, true},           {"div", "\u00F7", B, true},
  {"ast", "\u2217", B, true},             {"star", "\u22C6", B, true},
  {"circ", "\u2218", B, true},            {"bullet", "\u2219", B, true},
  {"cdot", "\u22C5", B, true},            {"cap", "\u2229", B, true},
  {"cup", "\u222A", B, true},             {"uplus", "\u228E", B, true},
  {"sqcap", "\u2293", B, true},           {"sqcup", "\u2294", B, true},
  {"vee", "\u2228", B, true},             {"lor", "\u2228", B, true},
  {"wedge", "\u2227", B, true},           {"land", "\u2227", B, true},
  {"setminus", "\u2216", B, true},        {"wr", "\u2240", B, true},
  {"diamond", "\u22C4", B, true},         {"bigtriangleup", "\u25B3", B, true},
  {"bigtriangledown", "\u25BD", B, true}, {"triangleleft", "\u25C1", B, true},
  {"triangleright", "\u25B7", B, true},   {"lhd", "\u22B2", B, true},
  {"rhd", "\u22B3", B, true},             {"unlhd", "\u22B4", B, true},
  {"unrhd", "\u22B5", B, true},           {"oplus", "\u2295", B, true},
  {"ominus", "\u2296", B, true},          {"otimes", "\u2297", B, true},
  {"oslash", "\u2298", B, true},          {"odot", "\u2299", B, true},
  {"bigcirc", "\u25EF", B, true},         {"dagger", "\u2020", B, true},
  {"ddagger", "\u2021", B, true},         {"amalg", "\u2A3F", B, true},
  // amssymb's binary operators.
  {"dotplus", "\u2214", B, true},          {"smallsetminus", "\u2216", B, true},
  {"Cap", "\u22D2", B, true},              {"doublecap", "\u22D2", B, true},
  {"Cup", "\u22D3", B, true},              {"doublecup", "\u22D3", B, true},
  {"barwedge", "\u2305", B, true},         {"veebar", "\u22BB", B, true},
  {"doublebarwedge", "\u2A5E", B, true},   {"boxminus", "\u229F", B, true},
  {"boxtimes", "\u22A0", B, true},         {"boxdot", "\u22A1", B, true},
  {"boxplus", "\u229E", B, true},          {"divideontimes", "\u22C7", B, true},
  {"ltimes", "\u22C9", B, true},           {"rtimes", "\u22CA", B, true},
  {"leftthreetimes", "\u22CB", B, true},   {"rightthreetimes", "\u22CC", B, true},
  {"curlywedge", "\u22CF", B, true},       {"curlyvee", "\u22CE", B, true},
  {"circleddash", "\u229D", B, true},      {"circledast", "\u229B", B, true},
  {"circledcirc", "\u229A", B, true},      {"centerdot", "\u22C5", B, true},
  {"intercal", "\u22BA", B, true},

  // Relations of the base tables.
  {"leq", "\u2264", R, true},          {"le", "\u2264", R, true},
  {"geq", "\u2265", R, true},          {"ge", "\u2265", R, true},
  {"equiv", "\u2261", R, true},        {"models", "\u22A8", R, true},
  {"prec", "\u227A", R, true},         {"succ", "\u227B", R, true},
  {"sim", "\u223C", R, true},          {"perp", "\u22A5", R, true},
  {"preceq", "\u2AAF", R, true},       {"succeq", "\u2AB0", R, true},
  {"simeq", "\u2243", R, true},        {"mid", "\u2223", R, true},
  {"ll", "\u226A", R, true},           {"gg", "\u226B", R, true},
  {"asymp", "\u224D", R, true},        {"parallel", "\u2225", R, true},
  {"subset", "\u2282", R, true},       {"supset", "\u2283", R, true},
  {"approx", "\u2248", R, true},       {"bowtie", "\u22C8", R, true},
  {"Join", "\u22C8", R, true},         {"subseteq", "\u2286", R, true},
  {"supseteq", "\u2287", R, true},     {"cong", "\u2245", R, true},
  {"sqsubset", "\u228F", R, true},     {"sqsupset", "\u2290", R, true},
  {"neq", "\u2260", R, true},          {"ne", "\u2260", R, true},
  {"smile", "\u2323", R, true},        {"frown", "\u2322", R, true},
  {"sqsubseteq", "\u2291", R, true},   {"sqsupseteq", "\u2292", R, true},
  {"doteq", "\u2250", R, true},        {"in", "\u2208", R, true},
  {"ni", "\u220B", R, true},           {"owns", "\u220B", R, true},
  {"propto", "\u221D", R, true},       {"vdash", "\u22A2", R, true},
  {"dashv", "\u22A3", R, true},        {"notin", "\u2209", R, true},
  {"leftarrow", "\u2190", R, true},    {"gets", "\u2190", R, true},
  {"rightarrow", "\u2192", R, true},   {"to", "\u2192", R, true},
  {"uparrow", "\u2191", R, true},      {"downarrow", "\u2193", R, true},
  {"leftrightarrow", "\u2194", R, true}, {"updownarrow", "\u2195", R, true},
  {"Leftarrow", "\u21D0", R, true},    {"Rightarrow", "\u21D2", R, true},
  {"Uparrow", "\u21D1", R, true},      {"Downarrow", "\u21D3", R, true},
  {"Leftrightarrow", "\u21D4", R, true}, {"Updownarrow", "\u21D5", R, true},
  {"mapsto", "\u21A6", R, true},       {"hookleftarrow", "\u21A9", R, true},
  {"hookrightarrow", "\u21AA", R, true}, {"leftharpoonup", "\u21BC", R, true},
  {"leftharpoondown", "\u21BD", R, true}, {"rightharpoonup", "\u21C0", R, true},
  {"rightharpoondown", "\u21C1", R, true}, {"rightleftharpoons", "\u21CC", R, true},
  {"longleftarrow", "\u27F5", R, true}, {"longrightarrow", "\u27F6", R, true},
  {"longleftrightarrow", "\u27F7", R, true}, {"Longleftarrow", "\u27F8", R, true},
  {"Longrightarrow", "\u27F9", R, true}, {"Longleftrightarrow", "\u27FA", R, true},
  {"longmapsto", "\u27FC", R, true},   {"nearrow", "\u2197", R, true},
  {"searrow", "\u2198", R, true},      {"swarrow", "\u2199", R, true},
  {"nwarrow", "\u2196", R, true},      {"leadsto", "\u21DD", R, true},
  {"iff", "\u27FA", R, true},          {"implies", "\u27F9", R, true},
  {"impliedby", "\u27F8", R, true},
  // amssymb's relations.
  {"leqq", "\u2266", R, true},            {"leqslant", "\u2A7D", R, true},
  {"eqslantless", "\u2A95", R, true},     {"lesssim", "\u2272", R, true},
  {"lessapprox", "\u2A85", R, true},      {"approxeq", "\u224A", R, true},
  {"lessdot", "\u22D6", R, true},         {"lll", "\u22D8", R, true},
  {"llless", "\u22D8", R, true},          {"lessgtr", "\u2276", R, true},
  {"lesseqgtr", "\u22DA", R, true},       {"lesseqqgtr", "\u2A8B", R, true},
  {"doteqdot", "\u2251", R, true},        {"Doteq", "\u2251", R, true},
  {"risingdotseq", "\u2253", R, true},    {"fallingdotseq", "\u2252", R, true},
  {"backsim", "\u223D", R, true},         {"backsimeq", "\u22CD", R, true},
  {"subseteqq", "\u2AC5", R, true},       {"Subset", "\u22D0", R, true},
  {"preccurlyeq", "\u227C", R, true},     {"curlyeqprec", "\u22DE", R, true},
  {"precsim", "\u227E", R, true},         {"precapprox", "\u2AB7", R, true},
  {"vartriangleleft", "\u22B2", R, true}, {"trianglelefteq", "\u22B4", R, true},
  {"vDash", "\u22A8", R, true},           {"Vvdash", "\u22AA", R, true},
  {"smallsmile", "\u2323", R, true},      {"smallfrown", "\u2322", R, true},
  {"bumpeq", "\u224F", R, true},          {"Bumpeq", "\u224E", R, true},
  {"geqq", "\u2267", R, true},            {"geqslant", "\u2A7E", R, true},
  {"eqslantgtr", "\u2A96", R, true},      {"gtrsim", "\u2273", R, true},
  {"gtrapprox", "\u2A86", R, true},       {"gtrdot", "\u22D7", R, true},
  {"ggg", "\u22D9", R, true},             {"gggtr", "\u22D9", R, true},
  {"gtrless", "\u2277", R, true},         {"gtreqless", "\u22DB", R, true},
  {"gtreqqless", "\u2A8C", R, true},      {"eqcirc", "\u2256", R, true},
  {"circeq", "\u2257", R, true},          {"triangleq", "\u225C", R, true},
  {"thicksim", "\u223C", R, true},        {"thickapprox", "\u2248", R, true},
  {"supseteqq", "\u2AC6", R, true},       {"Supset", "\u22D1", R, true},
  {"succcurlyeq", "\u227D", R, true},     {"curlyeqsucc", "\u22DF", R, true},
  {"succsim", "\u227F", R, true},         {"succapprox", "\u2AB8", R, true},
  {"vartriangleright", "\u22B3", R, true}, {"trianglerighteq", "\u22B5", R, true},
  {"Vdash", "\u22A9", R, true},           {"shortmid", "\u2223", R, true},
  {"shortparallel", "\u2225", R, true},   {"between", "\u226C", R, true},
  {"pitchfork", "\u22D4", R, true},       {"varpropto", "\u221D", R, true},
  {"blacktriangleleft", "\u25C0", R, true}, {"therefore", "\u2234", R, true},
  {"backepsilon", "\u03F6", R, true},     {"blacktriangleright", "\u25B6", R, true},
  {"because", "\u2235", R, true},
  // amssymb's negated relations.
  {"nless", "\u226E", R, true},           {"nleq", "\u2270", R, true},
  {"nleqslant", "\u2270", R, true},       {"nleqq", "\u2270", R, true},
  {"lneq", "\u2A87", R, true},            {"lneqq", "\u2268", R, true},
  {"lvertneqq", "\u2268", R, true},       {"lnsim", "\u22E6", R, true},
  {"lnapprox", "\u2A89", R, true},        {"nprec", "\u2280", R, true},
  {"npreceq", "\u22E0", R, true},         {"precneqq", "\u2AB5", R, true},
  {"precnsim", "\u22E8", R, true},        {"precnapprox", "\u2AB9", R, true},
  {"nsim", "\u2241", R, true},            {"nshortmid", "\u2224", R, true},
  {"nmid", "\u2224", R, true},            {"nvdash", "\u22AC", R, true},
  {"nvDash", "\u22AD", R, true},          {"ntriangleleft", "\u22EA", R, true},
  {"ntrianglelefteq", "\u22EC", R, true}, {"nsubseteq", "\u2288", R, true},
  {"subsetneq", "\u228A", R, true},       {"varsubsetneq", "\u228A", R, true},
  {"subsetneqq", "\u2ACB", R, true},      {"varsubsetneqq", "\u2ACB", R, true},
  {"ngtr", "\u226F", R, true},            {"ngeq", "\u2271", R, true},
  {"ngeqslant", "\u2271", R, true},       {"ngeqq", "\u2271", R, true},
  {"gneq", "\u2A88", R, true},            {"gneqq", "\u2269", R, true},
  {"gvertneqq", "\u2269", R, true},       {"gnsim", "\u22E7", R, true},
  {"gnapprox", "\u2A8A", R, true},        {"nsucc", "\u2281", R, true},
  {"nsucceq", "\u22E1", R, true},         {"succneqq", "\u2AB6", R, true},
  {"succnsim", "\u22E9", R, true},        {"succnapprox", "\u2ABA", R, true},
  {"ncong", "\u2247", R, true},           {"nshortparallel", "\u2226", R, true},
  {"nparallel", "\u2226", R, true},       {"nVdash", "\u22AE", R, true},
  {"nVDash", "\u22AF", R, true},          {"ntriangleright", "\u22EB", R, true},
  {"ntrianglerighteq", "\u22ED", R, true}, {"nsupseteq", "\u2289", R, true},
  {"nsupseteqq", "\u2289", R, true},      {"supsetneq", "\u228B", R, true},
  {"varsupsetneq", "\u228B", R, true},    {"supsetneqq", "\u2ACC", R, true},
  {"varsupsetneqq", "\u2ACC", R, true},
  // amssymb's arrows.
  {"dashrightarrow", "\u21E2", R, true},    {"dashleftarrow", "\u21E0", R, true},
  {"leftleftarrows", "\u21C7", R, true},    {"leftrightarrows", "\u21C6", R, true},
  {"Lleftarrow", "\u21DA", R, true},        {"twoheadleftarrow", "\u219E", R, true},
  {"leftarrowtail", "\u21A2", R, true},     {"looparrowleft", "\u21AB", R, true},
  {"leftrightharpoons", "\u21CB", R, true}, {"curvearrowleft", "\u21B6", R, true},
  {"circlearrowleft", "\u21BA", R, true},   {"Lsh", "\u21B0", R, true},
  {"upuparrows", "\u21C8", R, true},        {"upharpoonleft", "\u21BF", R, true},
  {"downharpoonleft", "\u21C3", R, true},   {"multimap", "\u22B8", R, true},
  {"leftrightsquigarrow", "\u21AD", R, true}, {"rightrightarrows", "\u21C9", R, true},
  {"rightleftarrows", "\u21C4", R, true},   {"twoheadrightarrow", "\u21A0", R, true},
  {"rightarrowtail", "\u21A3", R, true},    {"looparrowright", "\u21AC", R, true},
  {"curvearrowright", "\u21B7", R, true},   {"circlearrowright", "\u21BB", R, true},
  {"Rsh", "\u21B1", R, true},               {"downdownarrows", "\u21CA", R, true},
  {"upharpoonright", "\u21BE", R, true},    {"restriction", "\u21BE", R, true},
  {"downharpoonright", "\u21C2", R, true},  {"rightsquigarrow", "\u21DD", R, true},
  {"nleftarrow", "\u219A", R, true},        {"nrightarrow", "\u219B", R, true},
  {"nLeftarrow", "\u21CD", R, true},        {"nRightarrow", "\u21CF", R, true},
  {"nleftrightarrow", "\u21AE", R, true},   {"nLeftrightarrow", "\u21CE", R, true},
  {"Rrightarrow", "\u21DB", R, true},
};

// The last field is true for the operators whose limits LaTeX sets above and below in a display,
// and false for the integrals, whose limits stand at the side; \limits and \nolimits in the source
// can still change the placement for a single operator. A large operator also collects an operand.
// \smallint, \bigcirc and \bigstar stand among the symbols, for all their names, and collect none.
const LargeOperator kLargeOperators[] = {
  {"sum", "\u2211", true},        {"prod", "\u220F", true},
  {"coprod", "\u2210", true},     {"bigcap", "\u22C2", true},
  {"bigcup", "\u22C3", true},     {"bigsqcup", "\u2A06", true},
  {"bigvee", "\u22C1", true},     {"bigwedge", "\u22C0", true},
  {"bigodot", "\u2A00", true},    {"bigotimes", "\u2A02", true},
  {"bigoplus", "\u2A01", true},   {"biguplus", "\u2A04", true},
  {"int", "\u222B", false},       {"oint", "\u222E", false},
  {"iint", "\u222C", false},      {"iiint", "\u222D", false},
  {"iiiint", "\u2A0C", false},    {"oiint", "\u222F", false},
};

// The first field is the command, the second the text to show, which may differ: \limsup shows as
// two words, and \varliminf, \varlimsup, \varinjlim and \varprojlim all show lim, so their text
// does not tell them apart. The last field is true for names that take a limit beneath them in a
// display: \max_x gets x under the name, while \log_2 gets a plain subscript.
const FunctionName kFunctionNames[] = {
  {"arccos", "arccos", false}, {"arcsin", "arcsin", false}, {"arctan", "arctan", false},
  {"arg", "arg", false},       {"cos", "cos", false},       {"cosh", "cosh", false},
  {"cot", "cot", false},       {"coth", "coth", false},     {"csc", "csc", false},
  {"deg", "deg", false},       {"det", "det", true},        {"dim", "dim", false},
  {"exp", "exp", false},       {"gcd", "gcd", true},        {"hom", "hom", false},
  {"inf", "inf", true},        {"ker", "ker", false},       {"lg", "lg", false},
  {"lim", "lim", true},        {"liminf", "lim inf", true}, {"limsup", "lim sup", true},
  {"ln", "ln", false},         {"log", "log", false},       {"max", "max", true},
  {"min", "min", true},        {"Pr", "Pr", true},          {"sec", "sec", false},
  {"sin", "sin", false},       {"sinh", "sinh", false},     {"sup", "sup", true},
  {"tan", "tan", false},       {"tanh", "tanh", false},
  // amsmath's.
  {"injlim", "inj lim", true}, {"projlim", "proj lim", true},
  {"varliminf", "lim", true},  {"varlimsup", "lim", true},
  {"varinjlim", "lim", true},  {"varprojlim", "lim", true},
};

// For kAccent the text is a combining mark, for the braces and arrows a character of its own, so
// the form has to be known before the text is used. Wide and narrow accents share a mark: \hat and
// \widehat are both U+0302. \overrightarrow is an accent with the mark of \vec, unlike
// \overleftarrow, which has the arrow form, so a change to one need not fit the other.
const MathAccent kAccents[] = {
  {"hat", "\u0302", AccentForm::kAccent},        {"widehat", "\u0302", AccentForm::kAccent},
  {"check", "\u030C", AccentForm::kAccent},      {"breve", "\u0306", AccentForm::kAccent},
  {"acute", "\u0301", AccentForm::kAccent},      {"grave", "\u0300", AccentForm::kAccent},
  {"tilde", "\u0303", AccentForm::kAccent},      {"widetilde", "\u0303", AccentForm::kAccent},
  {"bar", "\u0304", AccentForm::kAccent},        {"vec", "\u20D7", AccentForm::kAccent},
  {"dot", "\u0307", AccentForm::kAccent},        {"ddot", "\u0308", AccentForm::kAccent},
  {"dddot", "\u20DB", AccentForm::kAccent},      {"ddddot", "\u20DC", AccentForm::kAccent},
  {"mathring", "\u030A", AccentForm::kAccent},   {"overrightarrow", "\u20D7", AccentForm::kAccent},
  {"overline", "", AccentForm::kBarOver},        {"underline", "", AccentForm::kBarUnder},
  {"overbrace", "\u23DE", AccentForm::kBraceOver}, {"underbrace", "\u23DF", AccentForm::kBraceUnder},
  {"overleftarrow", "\u2190", AccentForm::kArrowOver},
  {"overleftrightarrow", "\u2194", AccentForm::kArrowOver},
  {"underleftarrow", "\u2190", AccentForm::kArrowUnder},
  {"underrightarrow", "\u2192", AccentForm::kArrowUnder},
  {"underleftrightarrow", "\u2194", AccentForm::kArrowUnder},
};

// What \left, \right, \middle and the \big family take, by command or character.
struct Delimiter {
  // Spelled as in the source: a command keeps its backslash, a character stands bare. This keeps |
  // (one bar) apart from \| (two bars), and it is unlike the tables above, whose names carry no
  // backslash.
  const char* name;
  const char* text;
};
// The rows say nothing of sides: \left or \right decides that, so \left] a,b \right[ can be
// written. < and > are angle brackets here, while outside a delimiter ClassOfCharacter makes them
// relations. A brace needs its backslash, since a bare { starts a group.
const Delimiter kDelimiters[] = {
  {"(", "("},                 {")", ")"},              {"[", "["},
  {"]", "]"},                 {"\\{", "{"},            {"\\}", "}"},
  {"\\lbrace", "{"},          {"\\rbrace", "}"},       {"\\lbrack", "["},
  {"\\rbrack", "]"},          {"<", "\u27E8"},         {">", "\u27E9"},
  {"\\langle", "\u27E8"},     {"\\rangle", "\u27E9"},  {"|", "|"},
  {"\\vert", "|"},            {"\\lvert", "|"},        {"\\rvert", "|"},
  {"\\|", "\u2016"},          {"\\Vert", "\u2016"},    {"\\lVert", "\u2016"},
  {"\\rVert", "\u2016"},      {"/", "/"},              {"\\backslash", "\\"},
  {"\\lfloor", "\u230A"},     {"\\rfloor", "\u230B"},  {"\\lceil", "\u2308"},
  {"\\rceil", "\u2309"},      {"\\uparrow", "\u2191"}, {"\\downarrow", "\u2193"},
  {"\\updownarrow", "\u2195"}, {"\\Uparrow", "\u21D1"}, {"\\Downarrow", "\u21D3"},
  {"\\Updownarrow", "\u21D5"}, {"\\ulcorner", "\u231C"}, {"\\urcorner", "\u231D"},
  {"\\llcorner", "\u231E"},   {"\\lrcorner", "\u231F"}, {"\\lgroup", "\u27EE"},
  {"\\rgroup", "\u27EF"},     {"\\lmoustache", "\u23B0"}, {"\\rmoustache", "\u23B1"},
  {"\\arrowvert", "|"},       {"\\Arrowvert", "\u2016"}, {"\\bracevert", "|"},
  {".", ""},
};
// clang-format on

// Each table indexed by name once, the first row of a name winning.
template <typename Row, size_t N>
std::unordered_map<std::string_view, const Row*> IndexByName(const Row (&rows)[N]) {
  // Keys are views of the names in the rows and values are pointers to the rows, so nothing is
  // copied and the array handed in has to outlive the index. It comes by reference, which lets the
  // compiler deduce N and keeps the addresses those of the real rows.
  std::unordered_map<std::string_view, const Row*> index;
  index.reserve(N);
  // emplace leaves a key that is already there alone, and this is what makes the first row win.
  // Writing through index[...] would let the last one win.
  for (const Row& row : rows) index.emplace(row.name, &row);
  return index;
}

// The four tables of command names in one index.
std::unordered_map<std::string_view, MathEntry> IndexEntries() {
  // An entry has one pointer for each table, so a name that stood in several would keep all its
  // meanings, and the caller would decide which to use first.
  std::unordered_map<std::string_view, MathEntry> index;
  // The bracket operator makes the entry when the name is new, and each loop sets just its own
  // field. \alpha gets its symbol from this loop and is not touched by the other three. A name
  // repeated within one table would end with the last row, the reverse of IndexByName.
  for (const MathSymbol& row : kSymbols) index[row.name].symbol = &row;
  for (const LargeOperator& row : kLargeOperators) index[row.name].large_operator = &row;
  for (const FunctionName& row : kFunctionNames) index[row.name].function = &row;
  for (const MathAccent& row : kAccents) index[row.name].accent = &row;
  return index;
}

// Built once, in static initialization, from the tables defined above it. Being const it cannot
// grow later, so the pointers FindMathEntry hands out stay good, and lookups from several threads
// need no lock.
const auto kEntryIndex = IndexEntries();
// Kept apart from the command index because the spellings clash: the key | means the double bar of
// \| among the symbols, but the plain single bar among the delimiters. A name has to be spelled
// for the index it is looked up in.
const auto kDelimiterIndex = IndexByName(kDelimiters);

// Null for a name that is not there. It uses find because the map is const, where the bracket
// operator, which would add a missing key, is not available.
template <typename Row>
const Row* Lookup(const std::unordered_map<std::string_view, const Row*>& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

// Takes the name without its backslash, as ReadControl returns it, and upper and lower case
// differ: gamma and Gamma are two letters. Null means that no table knows the command. The name is
// needed just for the call, so a view of the source will do.
const MathEntry* FindMathEntry(std::string_view name) {
  const auto found = kEntryIndex.find(name);
  // Points at the entry inside the index, not at a copy: the caller must not delete it and may
  // keep it for the life of the program. Which of its pointers are set tells what the command is.
  return found == kEntryIndex.end() ? nullptr : &found->second;
}

// Takes the name with its backslash when it is a command: \langle is found, langle is not. A
// caller has to test the return value first, since a miss leaves `text` as it was.
bool FindDelimiter(std::string_view name, std::string_view& text) {
  const Delimiter* row = Lookup(kDelimiterIndex, name);
  if (row == nullptr) return false;
  // A view of a literal, so it can go straight into a run, which needs text that lives as long as
  // the tree.
  text = row->text;
  return true;
}

// Classes the characters that stand for themselves. ReadAtom comes here after it has dealt with
// letters, digits, braces, backslashes, scripts and bytes outside ASCII, so those need no case.
// The classes steer the reader: they say where an operand ends and which brackets belong to an
// argument.
RunClass ClassOfCharacter(char c) {
  switch (c) {
    // Plus and minus add, so they end the operand of a large operator; the asterisk does not, and
    // \sum a * b keeps both factors. ReadAtom handles the asterisk before it asks here, because
    // its text changes to U+2217.
    case '+': case '-': case '*': return RunClass::kBinary;
    case '=': case '<': case '>': return RunClass::kRelation;
    case '(': case '[': return RunClass::kOpening;
    case ')': case ']': return RunClass::kClosing;
    // A comma ends an operand, so in \sum a_i, b the sum covers a_i alone. The full stop is not
    // here: it is ordinary and does not end one.
    case ',': case ';': return RunClass::kPunctuation;
    case ':': return RunClass::kRelation;  // LaTeX sets a bare colon as a relation
    // The bar | lands here as well, along with / and !: it can stand on either side, so it moves
    // no bracket count and |x| is three ordinary atoms.
    default: return RunClass::kOrdinary;
  }
}
