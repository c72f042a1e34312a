// The tag and filter of the end-to-end case.
function MyNode(args)
{
    MyNode.args = args;
}
MyNode.render = function(context) {
    return "[" + MyNode.args.join(",") + "]";
};

function MyTagFactory(tagContent, parser)
{
    return new Node("MyNode", AbstractNodeFactory.smartSplit(tagContent).slice(1));
}
Library.addFactory("MyTagFactory", "mytag");

function MyFilter(input, argument)
{
    return input.rawString().toUpperCase();
}
MyFilter.filterName = "myfilter";
MyFilter.isSafe = true;
Library.addFilter("MyFilter");
