// Counts its own evaluations; "shared" uses the helper defined here.
if (typeof evaluations === "undefined")
    evaluations = 0;
evaluations++;

function counterHelper(text)
{
    return "<" + text + ">";
}

function CountFilter(input)
{
    return String(evaluations);
}
CountFilter.filterName = "count";
Library.addFilter("CountFilter");
