/* zazod-script
 * author: Zazod developers
 * license: LGPL
 * revision: 1
 * zazod-version: 3.7
 * functions: sort-lines, trim-lines
 */

// Line commands: sort the selected lines (all lines without a selection)
// by their code units, or strip their trailing spaces and tabs; each
// command is one edit.

require("positions.js");

// The first and last line the command works on.
function lineSpan()
{
    if (view.hasSelection()) {
        var selection = view.selection();
        var last = selection.end.line;
        // A selection ending at the start of a line leaves that line out.
        if (selection.end.column == 0 && last > selection.start.line)
            --last;
        return [selection.start.line, last];
    }
    return [0, document.lines() - 1];
}

// Replaces the lines first..last with texts, as one edit.
function replaceLines(first, last, texts)
{
    document.editBegin();
    for (var i = 0; i < texts.length; ++i) {
        var line = first + i;
        if (document.line(line) != texts[i]) {
            document.removeText(line, 0, line, document.lineLength(line));
            document.insertText(line, 0, texts[i]);
        }
    }
    document.editEnd();
}

this["sort-lines"] = function() {
    var span = lineSpan();
    var texts = [];
    for (var line = span[0]; line <= span[1]; ++line)
        texts.push(document.line(line));
    texts.sort();
    replaceLines(span[0], span[1], texts);
};

this["trim-lines"] = function() {
    var span = lineSpan();
    var texts = [];
    for (var line = span[0]; line <= span[1]; ++line)
        texts.push(document.line(line).replace(/[ \t]+$/, ""));
    replaceLines(span[0], span[1], texts);
};

function action(cmd)
{
    var a = new Object();
    a.category = "Lines";
    a.interactive = false;
    a.icon = "";
    a.shortcut = "";
    if (cmd == "sort-lines")
        a.text = i18n("Sort Lines");
    else if (cmd == "trim-lines")
        a.text = i18n("Remove Trailing Blanks");
    return a;
}

function help(cmd)
{
    if (cmd == "sort-lines")
        return i18n("Sorts the selected lines, or all lines without a selection.");
    if (cmd == "trim-lines")
        return i18n("Removes trailing spaces and tabs from the selected lines, or from all lines without a selection.");
    return "";
}
