/* zazod-script
 * name: C Style
 * license: LGPL
 * author: Zazod developers
 * revision: 1
 * zazod-version: 3.7
 * indent-languages: C,C++,JavaScript,JSON
 * priority: -1
 */

// Brace languages: one level in after an unclosed "{", "(" or "[", a
// closing bracket that begins a line goes back to the line of its opening
// one, case and default labels and access specifiers sit at the level of
// the line that opens their block, and a line continuing an unclosed
// parenthesis lines up after it. Brackets in strings, characters, comments
// and preprocessor lines do not count: only what the highlighting calls
// code does. Its priority is below the default so that a script of the
// user's own for these languages is the one chosen.

require("positions.js");

triggerCharacters = "{}()[]:#";

// How far back a statement's first line is looked for.
var maxStatementDepth = 8;

// The line with everything that is not code (strings, comments,
// preprocessor text) turned into spaces.
function codeText(line)
{
    var text = document.line(line);
    var code = "";
    for (var column = 0; column < text.length; ++column) {
        var c = text.charAt(column);
        if (c == " " || c == "\t" || !document.isCode(line, column))
            code += " ";
        else
            code += c;
    }
    return code;
}

// The brackets of a line's code that it leaves open, in order, as
// {ch, column}, and the closing brackets whose opening ones lie on earlier
// lines (the first of them also as closer).
function brackets(line, code)
{
    var open = [];
    var closers = [];
    for (var column = 0; column < code.length; ++column) {
        var c = code.charAt(column);
        if (c == "(" || c == "[" || c == "{") {
            open.push({ch: c, column: column});
        } else if (c == ")" || c == "]" || c == "}") {
            if (open.length > 0)
                open.pop();
            else
                closers.push({ch: c, column: column});
        }
    }
    return {open: open, closer: closers.length > 0 ? closers[0] : null, closers: closers};
}

// The nearest line above that holds code; -1 when there is none.
function previousCodeLine(line)
{
    for (var l = document.prevNonEmptyLine(line - 1); l >= 0; l = document.prevNonEmptyLine(l - 1)) {
        if (/\S/.test(codeText(l)))
            return l;
    }
    return -1;
}

// The first line of the statement that a line belongs to: a line that
// closes brackets opened above goes back to the line that opened them.
function statementStart(line, depth)
{
    if (depth === undefined)
        depth = 0;
    var info = brackets(line, codeText(line));
    if (depth < maxStatementDepth) {
        if (info.closer !== null) {
            var opening = document.anchor(line, info.closer.column, info.closer.ch);
            if (opening.line >= 0 && opening.line < line)
                return statementStart(opening.line, depth + 1);
        }
        // The continuation of an expression broken after an operator.
        var above = previousCodeLine(line);
        if (above >= 0 && endsWithOperator(codeText(above)))
            return statementStart(above, depth + 1);
    }
    return line;
}

// The indentation of the first line of the statement that a line belongs to.
function statementIndent(line)
{
    return document.firstVirtualColumn(statementStart(line));
}

// A case or default label or an access specifier at the start of the code.
function startsWithLabel(code)
{
    return /^\s*(case\b|default\s*:|(public|protected|private)(\s+(slots|Q_SLOTS))?\s*:(?!:)|signals\s*:|Q_SIGNALS\s*:|Q_SLOTS\s*:)/.test(code);
}

// A label alone on its line, its statements on the lines below.
function isLabelLine(code)
{
    return startsWithLabel(code) && /:\s*$/.test(code) && !/::\s*$/.test(code);
}

// A line whose code ends in a binary or conditional operator, so that
// its expression goes on below (a label's colon and "++", "--" do not).
function endsWithOperator(code)
{
    if (isLabelLine(code) || /(\+\+|--|::)\s*$/.test(code))
        return false;
    return /(\|\||&&|[-+*\/%=<>!&|^?:]|\b(instanceof|in|typeof))\s*$/.test(code);
}

// A control statement whose body is the next statement, without braces.
function isBracelessControl(code)
{
    if (/^\s*(\}\s*)?(else|do)\s*$/.test(code))
        return true;
    if (!/^\s*(\}\s*)?(if|else\s+if|for|while|foreach|Q_FOREACH|forever)\b/.test(code))
        return false;
    // The condition's parentheses close at the end of the line.
    if (!/\)\s*$/.test(code))
        return false;
    var depth = 0;
    for (var i = 0; i < code.length; ++i) {
        var c = code.charAt(i);
        if (c == "(")
            ++depth;
        else if (c == ")")
            --depth;
    }
    return depth == 0;
}

// Whether a line ends inside a block comment that goes on below.
function endsInBlockComment(line)
{
    var last = document.lastColumn(line);
    if (last < 0 || !document.isComment(line, last))
        return false;
    var text = document.line(line);
    var start = last;
    while (start > 0 && document.isComment(line, start - 1))
        --start;
    var comment = text.substring(start, last + 1);
    if (comment.substring(0, 2) == "//")
        return false;
    if (comment.length >= 2 && comment.substring(comment.length - 2) == "*/"
        && (comment.substring(0, 2) == "/*" ? comment.length >= 4 : true))
        return false;
    return true;
}

// The column after an open parenthesis or square bracket where the text
// after it begins on its line; -1 for a brace, or when nothing follows.
function alignAfter(line, code, bracket)
{
    if (bracket.ch == "{")
        return -1;
    var next = bracket.column + 1;
    var text = document.line(line);
    var offset = text.substring(next).search(/\S/);
    if (offset < 0)
        return -1;
    return document.toVirtualColumn(line, next + offset);
}

function computeIndent(line, width)
{
    var text = document.line(line);
    var first = document.firstColumn(line);
    var firstChar = first >= 0 ? text.charAt(first) : "";

    if (firstChar == "#")
        return 0;
    // Inside a comment or a string that began above: as the author left it,
    // or, on a new line in a block comment, under the line above.
    if (line > 0 && endsInBlockComment(line - 1)) {
        if (first >= 0 && document.isComment(line, first) && text.substring(first, first + 2) != "/*") {
            var above = line - 1;
            var offset = /^\s*\/\*/.test(document.line(above)) && firstChar == "*" ? 1 : 0;
            return document.firstVirtualColumn(above) + offset;
        }
        if (first < 0)
            return -1;
    }
    if (first >= 0 && !document.isCode(line, first) && !document.isComment(line, first))
        return -2;

    var code = first >= 0 ? codeText(line) : "";

    // A closing bracket first: the level of the line that opened it.
    if (firstChar == "}" || firstChar == ")" || firstChar == "]") {
        if (document.isCode(line, first)) {
            var opening = document.anchor(line, first, firstChar);
            if (opening.line >= 0)
                return statementIndent(opening.line);
        }
    }
    // A label: the level of the line that opened its block.
    if (startsWithLabel(code)) {
        var block = document.anchor(line, first, "{");
        if (block.line >= 0)
            return statementIndent(block.line);
    }

    var previous = previousCodeLine(line);
    if (previous < 0)
        return 0;
    var previousCode = codeText(previous);
    var info = brackets(previous, previousCode);

    if (info.open.length > 0) {
        var aligned = alignAfter(previous, previousCode, info.open[info.open.length - 1]);
        return aligned >= 0 ? aligned : statementIndent(previous) + width;
    }
    // A line that closes a bracket of a line above, inside a parenthesis
    // that line left open: the next argument lines up in that one.
    if (info.closer !== null) {
        var opening = document.anchor(previous, info.closer.column, info.closer.ch);
        if (opening.line >= 0 && opening.line < previous) {
            var openingCode = codeText(opening.line).substring(0, opening.column);
            var outer = brackets(opening.line, openingCode).open;
            // The line's later closing brackets close those too.
            var closedToo = info.closers.length - 1;
            if (outer.length > closedToo) {
                outer.length -= closedToo;
                var inner = alignAfter(opening.line, openingCode, outer[outer.length - 1]);
                if (inner >= 0)
                    return inner;
            }
        }
    }

    var base = statementIndent(previous);
    if (isLabelLine(previousCode))
        return base + width;
    // An expression goes on after an operator: the first continuation
    // lines up with the expression's start after "return" or "=", the
    // lines after it keep their place.
    if (endsWithOperator(previousCode)) {
        var before = previousCodeLine(previous);
        if (before >= 0 && endsWithOperator(codeText(before)))
            return document.firstVirtualColumn(previous);
        var operand = /^(\s*(return|yield|throw)\s+|[^=]*[^=!<>]=(?!=)\s*)/.exec(previousCode);
        if (operand && operand[0].length < previousCode.replace(/\s+$/, "").length)
            return document.toVirtualColumn(previous, operand[0].length);
        return base + width;
    }
    if (isBracelessControl(previousCode))
        return firstChar == "{" ? base : base + width;
    // The one statement of a braceless control ends, on its first line or
    // on a later one: back to the control's level.
    if (/;\s*$/.test(previousCode)) {
        var control = previousCodeLine(statementStart(previous));
        if (control >= 0 && isBracelessControl(codeText(control)))
            return statementIndent(control);
    }
    return base;
}

function indent(line, indentWidth, ch)
{
    if (ch != "\n" && ch != "") {
        // A trigger character counts only as the first of its line (a colon
        // where it ends a label).
        var first = document.firstColumn(line);
        if (first < 0)
            return -2;
        var c = document.charAt(line, first);
        if (ch == ":") {
            if (!startsWithLabel(codeText(line)))
                return -2;
        } else if (c != ch) {
            return -2;
        }
    }
    return computeIndent(line, indentWidth);
}
