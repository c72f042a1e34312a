/* zazod-script
 * name: Python
 * license: LGPL
 * author: Zazod developers
 * revision: 3
 * zazod-version: 3.7
 * indent-languages: Python
 * priority: 0
 */

// One level more after a line that ends in a colon of the code (a colon in
// a string or a trailing comment does not count), one level less after a
// line that starts with return, pass, break, continue or raise; otherwise
// the indentation of the line above stays. Inside a bracket left open on
// the line above, the line aligns after the bracket, or goes one level in
// when the bracket ends that line. else, elif, except and finally move back
// to the statement they belong to as their colon is typed.

require("positions.js");

triggerCharacters = ":";

// How far back the statement of a branch keyword, or an open bracket, is
// looked for.
var branchSearchLines = 500;

// Statements that no bracket can hold: where one begins at a line's start,
// no bracket opened further up is still open.
var statementKeywords = /^\s*(def|class|return|import|from|pass|raise|with|while|try|except|finally|elif|global|nonlocal|assert|del|break|continue|async)\b/;

// The statements each branch keyword may follow.
var branchOpeners = {
    "else": /^\s*(if|elif|for|while|try|except|async\s+for|async\s+while)\b/,
    "elif": /^\s*(if|elif)\b/,
    "except": /^\s*(try|except)\b/,
    "finally": /^\s*(try|except|else)\b/
};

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

// The brackets of the code of a line: the column of the innermost one left
// open at its end (-1 when none), the column and character of the last
// closing one whose opening bracket lies on a line before (-1 when none),
// and how many such closing ones there are.
function bracketsOf(line)
{
    var open = [];
    var closer = -1;
    var closerChar = "";
    var closers = 0;
    var last = document.lastColumn(line);
    for (var column = document.firstColumn(line); column >= 0 && column <= last; ++column) {
        var c = document.charAt(line, column);
        if ("([{)]}".indexOf(c) < 0 || !document.isCode(line, column))
            continue;
        if ("([{".indexOf(c) >= 0) {
            open.push(column);
        } else if (open.length > 0) {
            open.pop();
        } else {
            closer = column;
            closerChar = c;
            ++closers;
        }
    }
    return { open: open.length > 0 ? open[open.length - 1] : -1, closer: closer, closerChar: closerChar,
             closers: closers };
}

// The innermost bracket of the code still open at the end of line when
// depth brackets opened before it are closed further down: { line,
// column }, or null when none is.
function openBracketBefore(line, depth)
{
    for (var l = line; l >= 0 && line - l < branchSearchLines; --l) {
        var text = document.line(l);
        // Most lines hold no bracket at all.
        var found = text.match(/[()\[\]{}]/g);
        if (found) {
            for (var column = text.length - 1, left = found.length; column >= 0 && left > 0; --column) {
                var c = text.charAt(column);
                var closing = ")]}".indexOf(c) >= 0;
                if (!closing && "([{".indexOf(c) < 0)
                    continue;
                --left;
                if (!document.isCode(l, column))
                    continue;
                if (closing)
                    ++depth;
                else if (depth == 0)
                    return { line: l, column: column };
                else
                    --depth;
            }
        }
        // Everything below was closed again: a statement that starts here,
        // at the top level or with a keyword no bracket holds, is outside
        // every bracket.
        if (depth == 0) {
            var first = document.firstColumn(l);
            if (first == 0 || (first > 0 && statementKeywords.test(text)))
                return null;
        }
    }
    return null;
}

// The line where the statement that ends on line starts: a closing bracket
// of a bracket opened on an earlier line leads back to that line.
function statementStart(line, brackets)
{
    if (brackets.closer < 0)
        return line;
    var opening = document.anchor(line, brackets.closer, brackets.closerChar);
    return opening.line >= 0 && opening.line < line ? opening.line : line;
}

// The indentation of the statement a branch keyword on line belongs to, or
// -2 (leave the line) when the line is no such branch or none is found.
function branchIndent(line)
{
    var text = document.line(line);
    var found = /^\s*(else|elif|except|finally)\b\s*(.*):\s*$/.exec(text);
    if (!found)
        return -2;
    var keyword = found[1];
    if ((keyword == "else" || keyword == "finally") && found[2].length > 0)
        return -2;
    var colon = text.lastIndexOf(":");
    if (!document.isCode(line, colon))
        return -2;

    var opener = branchOpeners[keyword];
    // Only a line indented less than every code line met so far can hold
    // the statement: one at the same depth is a sibling statement.
    var limit = document.firstVirtualColumn(line) + 1;
    for (var l = line - 1; l >= 0 && line - l <= branchSearchLines; --l) {
        var first = document.firstColumn(l);
        if (first < 0 || !document.isCode(l, first))
            continue;
        var indentation = document.firstVirtualColumn(l);
        if (indentation >= limit)
            continue;
        if (opener.test(document.line(l)))
            return indentation;
        limit = indentation;
        if (limit == 0)
            break;
    }
    return -2;
}

function indent(line, indentWidth, ch)
{
    if (ch == ":")
        return branchIndent(line);

    var previous = document.prevNonEmptyLine(line - 1);
    if (previous < 0)
        return -1;

    var brackets = bracketsOf(previous);
    var start = statementStart(previous, brackets);
    var indentation = document.firstVirtualColumn(start);

    // A bracket left open on the line above is the innermost one; one that
    // line closes may leave an outer one open, opened further up. (A line
    // that closes none it did not open keeps its indentation below.)
    var open = null;
    if (brackets.open >= 0)
        open = { line: previous, column: brackets.open };
    else if (brackets.closers > 0)
        open = openBracketBefore(previous - 1, brackets.closers);
    if (open) {
        var next = document.nextNonSpaceColumn(open.line, open.column + 1);
        if (next >= 0 && !document.isComment(open.line, next))
            return document.toVirtualColumn(open.line, open.column) + 1;
        var opener = open.line == previous ? start : statementStart(open.line, bracketsOf(open.line));
        return document.firstVirtualColumn(opener) + indentWidth;
    }

    var last = lastCodeColumn(previous);
    if (last >= 0 && document.charAt(previous, last) == ":" && document.isCode(previous, last))
        return indentation + indentWidth;

    if (/^\s*(return|pass|break|continue|raise)\b/.test(document.line(start)))
        return Math.max(0, indentation - indentWidth);

    return start != previous ? indentation : -1;
}
