/* zazod-script
 * author: Zazod developers
 * license: LGPL
 * revision: 1
 * zazod-version: 3.7
 *
 * Positions in a document as scripts see them: Cursor(line, column) and
 * Range(startLine, startColumn, endLine, endColumn), lines and columns
 * counting from 0. The editor hands its cursors and ranges to scripts as
 * these objects and reads back the "line"/"column" and "start"/"end"
 * properties of what a script returns.
 */

function Cursor(line, column)
{
    if (arguments.length === 1 && line instanceof Cursor) {
        this.line = line.line;
        this.column = line.column;
    } else {
        this.line = (line === undefined) ? -1 : line;
        this.column = (column === undefined) ? -1 : column;
    }
}

Cursor.invalid = function() {
    return new Cursor(-1, -1);
};

Cursor.prototype.isValid = function() {
    return this.line >= 0 && this.column >= 0;
};

Cursor.prototype.clone = function() {
    return new Cursor(this.line, this.column);
};

Cursor.prototype.compareTo = function(other) {
    if (this.line !== other.line)
        return this.line < other.line ? -1 : 1;
    if (this.column !== other.column)
        return this.column < other.column ? -1 : 1;
    return 0;
};

Cursor.prototype.equals = function(other) {
    return this.compareTo(other) === 0;
};

Cursor.prototype.toString = function() {
    return "Cursor(" + this.line + ", " + this.column + ")";
};

function Range(startLine, startColumn, endLine, endColumn)
{
    if (arguments.length === 2 && startLine instanceof Cursor) {
        this.start = startLine.clone();
        this.end = startColumn.clone();
    } else if (arguments.length === 4) {
        this.start = new Cursor(startLine, startColumn);
        this.end = new Cursor(endLine, endColumn);
    } else {
        this.start = Cursor.invalid();
        this.end = Cursor.invalid();
    }
}

Range.invalid = function() {
    return new Range(-1, -1, -1, -1);
};

Range.prototype.isValid = function() {
    return this.start.isValid() && this.end.isValid();
};

Range.prototype.isEmpty = function() {
    return this.start.equals(this.end);
};

Range.prototype.clone = function() {
    return new Range(this.start.line, this.start.column, this.end.line, this.end.column);
};

Range.prototype.contains = function(cursor) {
    return this.start.compareTo(cursor) <= 0 && cursor.compareTo(this.end) < 0;
};

Range.prototype.containsLine = function(line) {
    return this.start.line <= line && line <= this.end.line;
};

Range.prototype.toString = function() {
    return "Range(" + this.start + ", " + this.end + ")";
};
