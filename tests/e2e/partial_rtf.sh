#!/usr/bin/env bash
# A fatal error in the middle of a document, deep in open groups (a section,
# a paragraph, bold, italic, a footnote): with the shipped configuration
# (target=modern) the RTF kept after the stop has every group closed, and
# LibreOffice opens it and shows the text that did convert.  Under
# target=classic the partial RTF keeps its exact bytes, groups left open.
# Usage: partial_rtf.sh [QUILLET]    Exits 77 (skipped) without LibreOffice.
. "$(dirname "$0")/lib.sh"
e2e_need soffice
e2e_workdir
e2e_test_config fonts.cfg direct.cfg ignore.cfg
cat > stop.tex <<'TEX'
\documentclass{article}
\begin{document}
\section{Converted part}
The words before the stop stay readable.
\begin{itemize}
\item An item {\bf in bold \textit{and italic\footnote{A note with \verb
TEX
"$quillet" stop.tex > quillet.log 2>&1
status=$?
[ "$status" -eq 255 ] || { echo "FAIL: status $status, not 255:"; cat quillet.log; exit 1; }
tail -c 40 stop.rtf | grep -q '}}}' || { echo "FAIL: the partial RTF is not closed:"; tail -c 200 stop.rtf; exit 1; }
e2e_libreoffice stop.txt txt:Text
for words in 'Converted part' 'The words before the stop stay readable' 'An item' 'in bold'; do
  grep -q "$words" stop.txt || { echo "FAIL: LibreOffice shows no '$words':"; cat stop.txt; exit 1; }
done
grep -q 'rtf1\|fonttbl' stop.txt && { echo "FAIL: LibreOffice shows RTF code:"; cat stop.txt; exit 1; }

# A document whose \end{document} comes inside deep open groups (kept going
# by the shipped configuration) ends there with its groups closed too.
cat > deep.tex <<'TEX'
\documentclass{article}
\begin{document}
Text before the groups.
{{{{{{{{{{\bf Deep in open groups
\end{document}
TEX
"$quillet" deep.tex > quillet.log 2>&1 || { echo "FAIL: deep.tex did not convert:"; cat quillet.log; exit 1; }
e2e_libreoffice deep.txt txt:Text
grep -q 'Deep in open groups' deep.txt || { echo "FAIL: LibreOffice shows no 'Deep in open groups':"; cat deep.txt; exit 1; }

# Classic: the same stop leaves the groups as they were.
sed 's/^target=.*$/target=classic/' "$(dirname "$quillet")/config.cfg" > config.cfg
"$quillet" -o classic.rtf stop.tex > quillet.log 2>&1
opened=$(tr -cd '{' < classic.rtf | wc -c)
closed=$(tr -cd '}' < classic.rtf | wc -c)
[ "$opened" -gt "$closed" ] || { echo "FAIL: classic partial RTF changed: $opened { and $closed }"; exit 1; }
echo "PASS: the partial RTF of a fatal stop opens in LibreOffice"
