// Tags for the node rules.
function Echo(word) { Echo.word = word; }
Echo.render = function(c) { return this.word; };
Library.addFactory("EchoFactory", "echo");
function EchoFactory(tagContent, p)
{
    return new Node("Echo", AbstractNodeFactory.smartSplit(tagContent)[1]);
}

function Nothing() {}
Nothing.render = function(c) { return undefined; };
function NothingFactory(tagContent, p) { return new Node("Nothing"); }
Library.addFactory("NothingFactory", "nothing");

// {% wrap %}...{% endwrap %}: its children rendered through the context.
function Wrap(mixed) { Wrap.mixed = mixed; }
Wrap.render = function(c) {
    var list = this.mixed ? [AbstractNodeFactory].concat(this.children) : this.children;
    return "[" + c.render(list) + "]";
};
function WrapFactory(tagContent, p)
{
    var node = new Node("Wrap", AbstractNodeFactory.smartSplit(tagContent).length > 1);
    node.setNodeList("children", p.parse(node, "endwrap"));
    p.removeNextToken();
    return node;
}
Library.addFactory("WrapFactory", "wrap");

// {% orphan %}...{% endorphan %}: parsed with a parent that is no node.
function Orphan(children) { Orphan.children = children; }
Orphan.render = function(c) { return "(" + c.render(this.children) + ")"; };
function OrphanFactory(tagContent, p)
{
    var children = p.parse(Library, ["endorphan"]);
    p.skipPast("endorphan");
    return new Node("Orphan", children);
}
Library.addFactory("OrphanFactory", "orphan");

// {% token %}: the next token as the script sees it.
function TokenNode(text) { TokenNode.text = text; }
TokenNode.render = function(c) { return this.text; };
function TokenFactory(tagContent, p)
{
    var t = p.takeNextToken();
    return new Node("TokenNode", t.tokenType + "|" + t.content + "|" + t.linenumber + "|" + p.hasNextToken());
}
Library.addFactory("TokenFactory", "token");

// {% same a b %}: whether two expressions are equal in the context.
function Same(a, b) { Same.a = a; Same.b = b; }
Same.render = function(c) { return this.a.equals(this.b, c) ? "equal" : "different"; };
function SameFactory(tagContent, p)
{
    var args = AbstractNodeFactory.smartSplit(tagContent);
    return new Node("Same", new FilterExpression(args[1], p), new FilterExpression(args[2], p));
}
Library.addFactory("SameFactory", "same");

// {% show expr %}: an expression resolved and printed, and a variable's truth.
function Show(fe, v) { Show.fe = fe; Show.v = v; }
Show.render = function(c) {
    var value = this.fe.resolve(c);
    return (value && value.rawString ? value.rawString() : String(value)) + "/" + this.v.isTrue(c);
};
function ShowFactory(tagContent, p)
{
    var arg = AbstractNodeFactory.smartSplit(tagContent)[1];
    return new Node("Show", new FilterExpression(arg, p), new Variable(arg.split("|")[0]));
}
Library.addFactory("ShowFactory", "show");

// {% noparser expr %}: an expression made without a parser.
function NoParserFactory(tagContent, p)
{
    new FilterExpression(AbstractNodeFactory.smartSplit(tagContent)[1]);
    return new Node("Nothing");
}
Library.addFactory("NoParserFactory", "noparser");

// {% setvar name value %}: writes into the context.
function SetVar(name, value) { SetVar.varName = name; SetVar.value = value; }
SetVar.render = function(c) { c.insert(this.varName, this.value); return ""; };
function SetVarFactory(tagContent, p)
{
    var args = AbstractNodeFactory.smartSplit(tagContent);
    return new Node("SetVar", args[1], args[2]);
}
Library.addFactory("SetVarFactory", "setvar");

// {% inner %}: renders a template made by the script.
function Inner(t) { Inner.t = t; }
Inner.render = function(c) { return this.t ? this.t.render(c) : "no template"; };
function InnerFactory(tagContent, p)
{
    return new Node("Inner", new Template("inner {{ v }}", "innertemplate", null));
}
Library.addFactory("InnerFactory", "inner");

function Upper(input) { return input.rawString().toUpperCase(); }
Upper.filterName = "upper";
Upper.isSafe = true;
Library.addFilter("Upper");

// Tags that fail.
function ThrowingFactory(tagContent, p) { throw new Error("factory failed"); }
Library.addFactory("ThrowingFactory", "throwing");
function NotANodeFactory(tagContent, p) { return 42; }
Library.addFactory("NotANodeFactory", "notanode");
Library.addFactory("NoSuchFunction", "nosuchfunction");
function Unclosed(tagContent, p) { p.parse(null, "endunclosed"); return new Node("Nothing"); }
Library.addFactory("Unclosed", "unclosed");
function BadVariableFactory(tagContent, p) { new Variable("1."); return new Node("Nothing"); }
Library.addFactory("BadVariableFactory", "badvariable");
function BadExpressionFactory(tagContent, p) { new FilterExpression("a|", p); return new Node("Nothing"); }
Library.addFactory("BadExpressionFactory", "badexpression");
function RenderThrows() {}
RenderThrows.render = function(c) { throw new Error("render failed"); };
function RenderThrowsFactory(tagContent, p) { return new Node("RenderThrows"); }
Library.addFactory("RenderThrowsFactory", "renderthrows");

// {% greet expr %}: a variable read as the script sees it.
function Greet(fe) { Greet.fe = fe; }
Greet.render = function(c) { return "Hello, " + this.fe.resolve(c) + "!"; };
function GreetFactory(tagContent, p)
{
    return new Node("Greet", new FilterExpression(AbstractNodeFactory.smartSplit(tagContent)[1], p));
}
Library.addFactory("GreetFactory", "greet");

// {% kind expr %}: the script type of an expression's value, of a variable's
// and of the context's lookup of the same name.
function Kind(fe, v, name) { Kind.fe = fe; Kind.v = v; Kind.varName = name; }
Kind.render = function(c) {
    var describe = function(value) {
        if (value instanceof Array)
            return "array[" + value.map(describe).join(",") + "]";
        return typeof value + " " + value;
    };
    return describe(this.fe.resolve(c)) + "|" + describe(this.v.resolve(c)) + "|"
        + describe(c.lookup(this.varName));
};
function KindFactory(tagContent, p)
{
    var arg = AbstractNodeFactory.smartSplit(tagContent)[1];
    return new Node("Kind", new FilterExpression(arg, p), new Variable(arg), arg);
}
Library.addFactory("KindFactory", "kind");

// {% borrow %}: a template made by the script renders the nodes of another,
// which the script lets go before the rendering.
function Borrow(t) { Borrow.t = t; }
Borrow.render = function(c) { return this.t.render(c); };
function BorrowFactory(tagContent, p)
{
    var lender = new Template("lent {{ v }}", "lender", null);
    var borrower = new Template("own", "borrower", null);
    borrower.setNodeList(lender.nodeList());
    lender.deleteLater();
    return new Node("Borrow", borrower);
}
Library.addFactory("BorrowFactory", "borrow");

// {% steal %}: hands over a node of another template as its own.
function StealFactory(tagContent, p)
{
    StealFactory.other = new Template("stolen", "other", null);
    return StealFactory.other.nodeList()[0];
}
Library.addFactory("StealFactory", "steal");

// {% parseinto %}...{% endparseinto %}: parses into a node of another template.
function ParseIntoFactory(tagContent, p)
{
    ParseIntoFactory.other = new Template("x", "other", null);
    p.parse(ParseIntoFactory.other.nodeList()[0], "endparseinto");
    p.removeNextToken();
    return new Node("Nothing");
}
Library.addFactory("ParseIntoFactory", "parseinto");

// {% depth name %}: how deep the arrays of a value nest, walked without
// recursion, and what the innermost holds.
function Depth(name) { Depth.varName = name; }
Depth.render = function(c) {
    var value = c.lookup(this.varName);
    var depth = 0;
    for (; value instanceof Array; ++depth)
        value = value[0];
    return depth + " " + value;
};
function DepthFactory(tagContent, p) { return new Node("Depth", AbstractNodeFactory.smartSplit(tagContent)[1]); }
Library.addFactory("DepthFactory", "depth");
