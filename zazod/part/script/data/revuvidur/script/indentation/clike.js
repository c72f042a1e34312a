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
// the line that opens their block, a line continuing an unclosed
// parenthesis lines up after it, and a line that begins with an operator
// lines up in the expression it continues, the way clang-format aligns
// operands. Brackets in strings, characters, comments and preprocessor
// lines do not count: only what the highlighting calls code does. Its
// priority is below the default so that a script of the user's own for
// these languages is the one chosen.

require("positions.js");

// The operators' first characters, so that a line is placed again once an
// operator begins it (the second character of "<<", "->", "&&", ... too).
triggerCharacters = "{}()[]:#<>?&|+-*/%^.=!";

// How far back a statement's first line is looked for, over brackets and
// lines broken after an operator, and over lines that begin with one (a
// constructor's initializers, a stream of many lines).
var maxStatementDepth = 8;
var maxContinuationDepth = 64;

// The default styles that are no code: a literal's text stands for an
// operand, comments, preprocessor text and region markers for nothing.
var charStyle = 6;
var stringStyle = 7;
var commentStyle = 8;
var othersStyle = 9;
var regionMarkerStyle = 12;

// The code of the lines asked for during one call of indent(): the
// document does not change meanwhile.
var codeCache = {};

// The line with strings and characters turned into "_" (an operand
// without brackets or operators) and everything else that is not code
// (comments, preprocessor text) into spaces.
function codeText(line)
{
    if (codeCache.hasOwnProperty(line))
        return codeCache[line];
    var text = document.line(line);
    var code = "";
    for (var column = 0; column < text.length; ++column) {
        var c = text.charAt(column);
        if (c == " " || c == "\t") {
            code += " ";
            continue;
        }
        var style = document.defStyleNum(line, column);
        if (style == charStyle || style == stringStyle)
            code += "_";
        else if (style == commentStyle || style == othersStyle || style == regionMarkerStyle)
            code += " ";
        else
            code += c;
    }
    codeCache[line] = code;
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
// closes brackets opened above goes back to the line that opened the
// outermost of them. With throughOperators, a line that begins with an
// operator goes back to the line it continues; without, such a line is
// where the lines after it hang from while the expression goes on.
function statementStart(line, throughOperators, depth)
{
    if (depth === undefined)
        depth = 0;
    var code = codeText(line);
    var info = brackets(line, code);
    if (depth < maxStatementDepth) {
        if (info.closer !== null) {
            var outermost = info.closers[info.closers.length - 1];
            var opening = document.anchor(line, outermost.column, outermost.ch);
            if (opening.line >= 0 && opening.line < line)
                return statementStart(opening.line, throughOperators, depth + 1);
        }
    }
    // The continuation of an expression broken after an operator, or
    // before one; a string literal that goes on with the one ending the
    // line above continues it too.
    var above = depth < maxContinuationDepth ? previousCodeLine(line) : -1;
    if (above >= 0) {
        var aboveCode = codeText(above);
        if (depth < maxStatementDepth && endsWithOperator(aboveCode))
            return statementStart(above, throughOperators, depth + 1);
        var continues = leadingOperator(code) !== "" || (/^\s*_/.test(code) && /_\s*$/.test(aboveCode));
        if (throughOperators && continues && goesOnBelow(above, aboveCode))
            return statementStart(above, throughOperators, depth + 1);
    }
    return line;
}

// The indentation of the first line of the statement that a line belongs to.
function statementIndent(line, throughOperators)
{
    return document.firstVirtualColumn(statementStart(line, throughOperators));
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

// The line of a control statement ("if (", "while (", ...) whose condition
// a line's code ends, where the condition began on a line above; -1 for
// any other line.
function closesControlCondition(line, code)
{
    var end = code.search(/\)\s*$/);
    if (end < 0)
        return -1;
    var opening = document.anchor(line, end, ")");
    if (opening.line < 0 || opening.line >= line)
        return -1;
    var control = /^\s*(\}\s*)?(if|else\s+if|for|while|foreach|Q_FOREACH)\s*\(/.exec(codeText(opening.line));
    return control && control[0].length - 1 == opening.column ? opening.line : -1;
}

// The binary operator that a line's code begins with, as the formatter
// breaks a long expression before it ("<<", "&&", "?", ":", "->", ".", "+",
// a constructor's ", " ...); "" when it begins with anything else, "::",
// "++", "--", an assignment or a number among them.
function leadingOperator(code)
{
    var match = /^\s*(->\*?|\.\*|<=>|<<|>>|&&|\|\||[=!<>]=|[-+*\/%&|^<>?:,.])(.?)/.exec(code);
    if (!match)
        return "";
    var op = match[1];
    var next = match[2];
    if ((op == ":" && next == ":") || (op == "." && /[.\d]/.test(next))
        || ((op == "+" || op == "-") && next == op) || (/^([-+*\/%&|^]|<<|>>)$/.test(op) && next == "="))
        return "";
    return op;
}

// Whether the statement of a line's code goes on below it: the line does
// not end the statement or open a block, a list or a bracket, and is no
// label or control statement whose body follows.
function goesOnBelow(line, code)
{
    var end = code.replace(/\s+$/, "");
    if (end === "" || /[;{(\[,]$/.test(end) || endsWithOperator(code) || isLabelLine(code)
        || isBracelessControl(code) || closesControlCondition(line, code) >= 0)
        return false;
    // A block's closing brace ends a statement; a list's goes on.
    return !/^\s*\}/.test(code) || !/\}$/.test(end);
}

// A level of openLevels(): a bracket, or the statement itself ("").
function openLevel(bracket)
{
    return {
        bracket: bracket,
        first: -1,
        operand: -1,
        primary: -1,
        args: 0,
        shift: -1,
        shifted: -1,
        questions: [],
        assigned: false
    };
}

// What the lines from a statement's first line down to a later one leave
// open, innermost last: the statement itself, then each bracket, with the
// virtual columns where its first and its current operand begin (after the
// bracket or a comma; in the statement, after "return" or an assignment)
// and where that operand's own text begins after a "!", "~", "*" or "&",
// of its first "<<" and the operand after its last one, and of its "?"s
// still waiting for their ":".
function openLevels(start, end)
{
    var levels = [openLevel("")];
    var waiting = false;
    var shifting = false;
    for (var l = start; l <= end; ++l) {
        var code = codeText(l);
        var column = 0;
        if (l == start) {
            var keyword = /^\s*(return|co_return|throw|yield)\b\s*/.exec(code);
            if (keyword) {
                column = keyword[0].length;
                waiting = true;
            }
        }
        for (; column < code.length; ++column) {
            var c = code.charAt(column);
            if (c == " ")
                continue;
            var level = levels[levels.length - 1];
            if (waiting) {
                level.operand = document.toVirtualColumn(l, column);
                level.primary = document.toVirtualColumn(l, column + code.substring(column).search(/[^!~*&\s]|$/));
                if (level.first < 0)
                    level.first = level.operand;
                waiting = false;
            }
            if (shifting) {
                level.shifted = document.toVirtualColumn(l, column);
                shifting = false;
            }
            var next = code.charAt(column + 1);
            if (c == "(" || c == "[" || c == "{") {
                levels.push(openLevel(c));
                waiting = true;
            } else if (c == ")" || c == "]" || c == "}") {
                if (levels.length > 1)
                    levels.pop();
                waiting = false;
                shifting = false;
            } else if (c == "," && levels.length > 1) {
                ++level.args;
                level.shift = -1;
                level.shifted = -1;
                level.questions = [];
                waiting = true;
            } else if (c == "?") {
                level.questions.push(document.toVirtualColumn(l, column));
            } else if (c == ":") {
                if (next == ":")
                    ++column;
                else if (level.questions.length > 0)
                    level.questions.pop();
            } else if (c == "<" && next == "<") {
                if (level.shift < 0)
                    level.shift = document.toVirtualColumn(l, column);
                shifting = true;
                ++column;
            } else if (c == "=" && levels.length == 1 && !level.assigned && next != "=" && next != ">"
                       && !/[=!<>]/.test(code.charAt(column - 1))) {
                level.assigned = true;
                waiting = true;
            }
        }
    }
    return levels;
}

// The line where the brackets around a line open: the first line of its
// statement, or of the call whose argument list it goes on with.
function expressionStart(line)
{
    var start = statementStart(line, true);
    for (var depth = 0; depth < maxStatementDepth; ++depth) {
        var above = previousCodeLine(start);
        if (above < 0 || !/[,(\[]\s*$/.test(codeText(above)))
            break;
        start = statementStart(above, true);
    }
    return start;
}

// Whether a line begins with an operator that continues the expression
// of the code line above it.
function continuesWithOperator(line, code)
{
    if (leadingOperator(code) === "")
        return false;
    var above = previousCodeLine(line);
    return above >= 0 && goesOnBelow(above, codeText(above));
}

// Where a line that begins with an operator lines up in the expression it
// continues, from what the lines of its statement down to the one above
// left open; -1 when the line does not continue an expression.
function operatorIndent(op, previous, previousCode, width)
{
    if (!goesOnBelow(previous, previousCode))
        return -1;
    var start = expressionStart(previous);
    var levels = openLevels(start, previous);
    var level = levels[levels.length - 1];
    // Nothing to line up with: one step in from the statement.
    var fallback = statementIndent(previous, true) + width;
    if (op == ":")
        return level.questions.length > 0 ? level.questions[level.questions.length - 1] : fallback;
    if (op == "<<" && level.shift >= 0)
        return level.shift;
    // Arithmetic binds closer than "<<": it goes on with what was shifted.
    if (/^[-+*\/%]$/.test(op) && level.shifted >= 0)
        return level.shifted + width;
    if (level.operand < 0)
        return fallback;
    if (op == "?")
        return level.operand + width;
    if (op == "." || op == "->")
        return level.bracket !== "" || level.assigned ? level.primary + width : fallback;
    // An operand that is a later argument takes the expression one step in.
    return level.bracket !== "" && level.args > 0 ? level.operand + width : level.operand;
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

    var op = leadingOperator(code);
    if (op !== "") {
        var continued = operatorIndent(op, previous, previousCode, width);
        if (continued >= 0)
            return continued;
    }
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

    // The next argument or element after one that an operator went on
    // with: under the first one of its bracket, or where the element began.
    if (/,\s*$/.test(previousCode) && continuesWithOperator(previous, previousCode)) {
        var levels = openLevels(expressionStart(previous), previous);
        var innermost = levels[levels.length - 1];
        return innermost.bracket !== "" && innermost.first >= 0 ? innermost.first : statementIndent(previous, true);
    }
    // After a statement's end, and for a block's brace, the level of the
    // statement's first line; while an expression goes on, the line that
    // the one above hangs from.
    var ended = /;\s*$/.test(previousCode);
    var base = statementIndent(previous, ended || firstChar == "{");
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
    // A condition over lines ends: the body below its control statement.
    var condition = closesControlCondition(previous, previousCode);
    if (condition >= 0) {
        var level = statementIndent(condition);
        return firstChar == "{" ? level : level + width;
    }
    // The one statement of a braceless control ends, on its first line or
    // on a later one: back to the control's level.
    if (ended) {
        var control = previousCodeLine(statementStart(previous, true));
        if (control >= 0) {
            var controlCode = codeText(control);
            if (isBracelessControl(controlCode) || closesControlCondition(control, controlCode) >= 0)
                return statementIndent(control);
        }
    }
    return base;
}

function indent(line, indentWidth, ch)
{
    codeCache = {};
    if (ch != "\n" && ch != "") {
        // A trigger character counts only as the first of its line (a colon
        // where it ends a label).
        var first = document.firstColumn(line);
        if (first < 0)
            return -2;
        var c = document.charAt(line, first);
        if (c != ch) {
            // The second character of an operator that begins the line ("->",
            // "<=", "!=", ...), or the colon that ends a label.
            var opening = "-<>!.".indexOf(c) >= 0 ? leadingOperator(document.line(line).substring(first)) : "";
            if (opening.indexOf(ch) < 0 && !(ch == ":" && startsWithLabel(codeText(line))))
                return -2;
        }
    }
    return computeIndent(line, indentWidth);
}
