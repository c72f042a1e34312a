// Uses a function another script library defined.
function SharedFilter(input)
{
    return counterHelper(input.rawString());
}
SharedFilter.filterName = "shared";
SharedFilter.isSafe = true;
Library.addFilter("SharedFilter");
