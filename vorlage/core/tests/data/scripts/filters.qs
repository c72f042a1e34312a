// Filters for the value and safety rules.
function Plain(input) { return "<" + input.rawString() + ">"; }
Plain.filterName = "plain";
Library.addFilter("Plain");

function SafePlain(input) { return "<" + input.rawString() + ">"; }
SafePlain.filterName = "safeplain";
SafePlain.isSafe = true;
Library.addFilter("SafePlain");

function StringSafe(input) { return "<" + input.rawString() + ">"; }
StringSafe.filterName = "stringsafe";
StringSafe.isSafe = "true";
Library.addFilter("StringSafe");

function MarkSafe(input) { return mark_safe("<" + input.rawString() + ">"); }
MarkSafe.filterName = "marksafe";
Library.addFilter("MarkSafe");

function Unmarked(input)
{
    var s = mark_safe("<" + input.rawString() + ">");
    s.setSafety(false);
    return s;
}
Unmarked.filterName = "unmarked";
Library.addFilter("Unmarked");

function Remark(input)
{
    var s = mark_safe("<x>");
    s.setSafety(false);
    mark_safe(s);
    return (s.isSafe() ? "same object marked " : "not marked ") + s.rawString();
}
Remark.filterName = "remark";
Library.addFilter("Remark");

function RawKept(input)
{
    var s = mark_safe("a < b & \"c\"");
    return String(s.isSafe()) + " " + (s.rawString() === "a < b & \"c\"");
}
RawKept.filterName = "rawkept";
Library.addFilter("RawKept");

function MarkNumber(input) { return String(mark_safe(5)); }
MarkNumber.filterName = "marknumber";
Library.addFilter("MarkNumber");

function Number5(input) { return 5; }
Number5.filterName = "number";
Library.addFilter("Number5");

function Elements(input)
{
    var parts = [];
    for (var i = 0; i < input.length; ++i) {
        var e = input[i];
        parts.push(e.objectName !== undefined ? "object " + e.objectName : "variant " + e.toString());
    }
    return String(input instanceof Array) + " " + parts.join(",");
}
Elements.filterName = "elements";
Library.addFilter("Elements");

function Argument(input, argument)
{
    if (argument && argument.rawString)
        return "safe string " + argument.rawString() + " " + argument.isSafe();
    return "variant " + argument;
}
Argument.filterName = "argument";
Library.addFilter("Argument");

function AsList(input) { return ["a", "b"]; }
AsList.filterName = "aslist";
Library.addFilter("AsList");

function First(input) { return "first"; }
First.filterName = "dup";
Library.addFilter("First");
function Second(input) { return "second"; }
Second.filterName = "dup";
Library.addFilter("Second");

function Nameless(input) { return "nameless"; }
Library.addFilter("Nameless");

function Throws(input) { throw new Error("filter failed"); }
Throws.filterName = "throws";
Library.addFilter("Throws");

// What a filter is given: the script type of its input, and its text.
function Given(input)
{
    if (input === null)
        return "null";
    if (input instanceof Array)
        return "array " + input.length;
    if (input.rawString)
        return "safe string '" + input.rawString() + "'";
    return typeof input + " " + input;
}
Given.filterName = "given";
Library.addFilter("Given");

// Uses a method only strings have, so it throws for a number, a list or a map.
function Twice(input) { return input.rawString() + input.rawString(); }
Twice.filterName = "twice";
Library.addFilter("Twice");

function ThrowsText(input) { throw "thrown text"; }
ThrowsText.filterName = "throwstext";
Library.addFilter("ThrowsText");
