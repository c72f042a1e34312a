function Good(input) { return "good"; }
Good.filterName = "good";
Library.addFilter("Good");

function Bad(input) { return "bad"; }
Bad.__defineGetter__("filterName", function() { throw new Error("no name"); });
Library.addFilter("Bad");
