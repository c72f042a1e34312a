/* zazod-script
 * name: Python
 * license: LGPL
 * author: Zazod developers
 * revision: 1
 * zazod-version: 3.7
 * indent-languages: Python
 * priority: 0
 */

// One level more after a line that ends in a colon of the code (a colon in
// a string or a trailing comment does not count), one level less after a
// line that starts with return, pass, break, continue or raise; otherwise
// the indentation of the line above stays.

triggerCharacters = "";

// The last column of the line that holds code and no white space; -1 when
// there is none.
function lastCodeColumn(line)
{
    for (var column = document.lastColumn(line); column >= 0; --column) {
        if (document.isSpace(line, column))
            continue;
        if (document.isComment(line, column))
            continue;
        return column;
    }
    return -1;
}

function indent(line, indentWidth, ch)
{
    var previous = document.prevNonEmptyLine(line - 1);
    if (previous < 0)
        return -1;
    var indentation = document.firstVirtualColumn(previous);

    var last = lastCodeColumn(previous);
    if (last >= 0 && document.charAt(previous, last) == ":" && document.isCode(previous, last))
        return indentation + indentWidth;

    if (/^\s*(return|pass|break|continue|raise)\b/.test(document.line(previous)))
        return Math.max(0, indentation - indentWidth);

    return -1;
}
