// Run once in each engine, before any script: it takes the built-ins as
// they are, then puts in their place ones that do the same in pieces the
// engine can stop (between two pieces is a loop or a call of script code)
// and that refuse to build more than a bound. It returns the functions the
// interpreter needs. Nothing here is reachable from a script but the
// replaced built-ins themselves: a script is no module and the engine
// gives it no way to import one.
//
// It is a module so that the build compiles it once, ahead of time; each
// engine then only loads the compiled code.
export default function (bridge) {
'use strict';
var global = Function('return this')();
var apply = Reflect.apply, construct = Reflect.construct;
var defineProperty = Object.defineProperty, getOwnPropertyDescriptor = Object.getOwnPropertyDescriptor;
var getPrototypeOf = Object.getPrototypeOf, setPrototypeOf = Object.setPrototypeOf;
var ObjectCtor = Object, StringCtor = String, NativeRegExp = RegExp, NativeFunction = Function;
var TypeErrorCtor = TypeError, RangeErrorCtor = RangeError, SyntaxErrorCtor = SyntaxError;
var hasOwnProperty = Object.prototype.hasOwnProperty, objectToString = Object.prototype.toString;
var isArray = Array.isArray, floor = Math.floor, max = Math.max, min = Math.min;
var arrayProto = Array.prototype, stringProto = String.prototype, regExpProto = RegExp.prototype;
var nativeJoin = arrayProto.join, nativeSort = arrayProto.sort, nativeIndexOf = arrayProto.indexOf;
var nativeLastIndexOf = arrayProto.lastIndexOf, nativeIncludes = arrayProto.includes;
var nativeConcat = arrayProto.concat, nativeFrom = Array.from;
var stringSlice = stringProto.slice, stringIndexOf = stringProto.indexOf;
var stringLastIndexOf = stringProto.lastIndexOf, stringSplit = stringProto.split;
var stringSearch = stringProto.search, stringRepeat = stringProto.repeat;
var stringPadStart = stringProto.padStart, stringPadEnd = stringProto.padEnd, charCodeAt = stringProto.charCodeAt;
var regExpExec = regExpProto.exec, regExpTest = regExpProto.test, regExpCompile = regExpProto.compile;
var nativeEval = global.eval, nativeStringify = JSON.stringify, json = JSON;
function flagGetter(name) { return getOwnPropertyDescriptor(regExpProto, name).get; }
var sourceOf = flagGetter('source'), globalOf = flagGetter('global'), ignoreCaseOf = flagGetter('ignoreCase');
var multilineOf = flagGetter('multiline'), unicodeOf = flagGetter('unicode'), stickyOf = flagGetter('sticky');

// The longest length an array built-in walks, the longest text a pattern
// runs over in one call, the most characters one call builds, the most
// character comparisons one native search makes, the most steps of one
// iterator (a spread of its values is laid out on the native stack).
var lengthBound = 65536, textBound = 1 << 19, buildBound = 1 << 24, searchWork = 1 << 24;
var iterationBound = 65536;

// Properties under these names carry what no script may read or change:
// nothing left to the scripts lists the symbols an object has. (The
// engine's weak maps lose track of keys the collector has taken.)
var tagKey = Symbol('tag'), stepsKey = Symbol('steps');
var hiddenProperty = { value: 0, writable: true, configurable: false, enumerable: false };
function refuse(Ctor, message) { throw new Ctor(message); }
function own(object, name) { return apply(hasOwnProperty, object, [name]); }
function list() { var l = []; setPrototypeOf(l, null); return l; }
function asArray(l) { setPrototypeOf(l, arrayProto); return l; }
function slice(s, from, to) { return to === undefined ? apply(stringSlice, s, [from]) : apply(stringSlice, s, [from, to]); }
function put(parts, text, size) {
    size += text.length;
    if (size > buildBound)
        refuse(RangeErrorCtor, 'Text above ' + buildBound + ' characters for a built-in');
    parts[parts.length] = text;
    return size;
}
function joined(parts, separator) { return apply(nativeJoin, parts, [separator]); }
function toInteger(value) { var n = +value; return n !== n ? 0 : (n < 0 ? -floor(-n) : floor(n)); }
function install(object, name, replacement, length) {
    defineProperty(replacement, 'name', { value: typeof name === 'string' ? name : '', configurable: true });
    defineProperty(replacement, 'length', { value: length, configurable: true });
    defineProperty(object, name, { value: replacement, writable: true, configurable: true, enumerable: false });
}
function thisText(self, name) {
    if (self === null || self === undefined)
        refuse(TypeErrorCtor, 'String.prototype.' + name + ' called on null or undefined');
    return StringCtor(self);
}
function boundedText(self, name) {
    var text = thisText(self, name);
    if (text.length > textBound)
        refuse(RangeErrorCtor, 'Text above ' + textBound + ' characters for a built-in');
    return text;
}
function isRegExp(value) {
    if (value === null || (typeof value !== 'object' && typeof value !== 'function') || value === regExpProto)
        return false;
    try { apply(sourceOf, value, []); return true; } catch (e) { return false; }
}
function checkedPattern(text) {
    if (bridge.patternTooDeep(text))
        refuse(SyntaxErrorCtor, 'Regular expression nested deeper than 4096 groups');
    return text;
}

// ---- lengths of array-likes ----
function checkedLength(self) {
    var holder = ObjectCtor(self);
    while (holder !== null && !own(holder, 'length'))
        holder = getPrototypeOf(holder);
    if (holder === null)
        return 0;
    var descriptor = getOwnPropertyDescriptor(holder, 'length');
    var value = descriptor.value;
    if (own(descriptor, 'get') || (value !== null && (typeof value === 'object' || typeof value === 'function')))
        refuse(TypeErrorCtor, 'A built-in walks no length that is computed while it runs');
    var length = toInteger(value);
    if (length > lengthBound)
        refuse(RangeErrorCtor, 'Length above ' + lengthBound + ' for a built-in');
    return length < 0 ? 0 : length;
}
var names = Object.getOwnPropertyNames(arrayProto);
for (var n = 0; n < names.length; ++n) {
    var walker = arrayProto[names[n]];
    if (names[n] === 'constructor' || typeof walker !== 'function')
        continue;
    install(arrayProto, names[n], (function (original) {
        return function () { checkedLength(this); return apply(original, this, arguments); };
    })(walker), walker.length);
}

// Joining converts each element first and counts what it would build; an
// array met again inside itself gives nothing, as the engine's join does.
var joining = list();
function joinWith(self, separator, convert) {
    var object = ObjectCtor(self);
    var length = checkedLength(object);
    for (var j = 0; j < joining.length; ++j)
        if (joining[j] === object)
            return '';
    joining[joining.length] = object;
    try {
        var parts = list(), size = 0;
        for (var i = 0; i < length; ++i) {
            var element = object[i];
            size = put(parts, element === undefined || element === null ? '' : convert(element), size + (i ? separator.length : 0));
        }
        return joined(parts, separator);
    } finally {
        joining.length -= 1;
    }
}
install(arrayProto, 'join', function (separator) {
    return joinWith(this, separator === undefined ? ',' : StringCtor(separator), StringCtor);
}, 1);
install(arrayProto, 'toLocaleString', function () {
    return joinWith(this, ',', function (element) { return StringCtor(apply(ObjectCtor(element).toLocaleString, element, [])); });
}, 0);
install(arrayProto, 'toString', function () {
    var object = ObjectCtor(this);
    var join = object.join;
    return typeof join === 'function' ? apply(join, object, []) : apply(objectToString, object, []);
}, 0);
// Without a comparison the engine compares texts natively, each compare as
// long as the texts; a comparison of script code can be stopped.
function textOrder(a, b) { var x = StringCtor(a), y = StringCtor(b); return x < y ? -1 : (x > y ? 1 : 0); }
install(arrayProto, 'sort', function (compare) {
    checkedLength(this);
    return apply(nativeSort, this, [compare === undefined ? textOrder : compare]);
}, 1);
function startIndex(from, length) {
    var k = toInteger(from);
    return k >= 0 ? k : max(length + k, 0);
}
// Searches for a text compare it with each element, each compare as long
// as the text: they go through the elements here. Other searches compare
// in constant time.
function searchElements(name, original, step) {
    install(arrayProto, name, function (search, from) {
        var object = ObjectCtor(this), length = checkedLength(object);
        if (typeof search !== 'string')
            return apply(original, object, arguments);
        var k;
        if (step > 0)
            k = startIndex(from, length);
        else
            k = arguments.length < 2 ? length - 1 : toInteger(from), k = k >= 0 ? min(k, length - 1) : length + k;
        for (; k >= 0 && k < length; k += step)
            if ((name === 'includes' || k in object) && object[k] === search)
                return name === 'includes' ? true : k;
        return name === 'includes' ? false : -1;
    }, 1);
}
searchElements('indexOf', nativeIndexOf, 1);
searchElements('lastIndexOf', nativeLastIndexOf, -1);
searchElements('includes', nativeIncludes, 1);
install(arrayProto, 'concat', function () {
    var total = isArray(this) ? checkedLength(this) : 1;
    for (var i = 0; i < arguments.length; ++i)
        total += isArray(arguments[i]) ? checkedLength(arguments[i]) : 1;
    if (total > lengthBound)
        refuse(RangeErrorCtor, 'Length above ' + lengthBound + ' for a built-in');
    return apply(nativeConcat, this, arguments);
}, 1);
install(Array, 'from', function (items) {
    if (items !== null && items !== undefined && typeof items[Symbol.iterator] !== 'function')
        checkedLength(items);
    return apply(nativeFrom, this, arguments);
}, 1);

// ---- searching texts ----
// One native search compares up to the length of what it looks for at each
// place: a long search goes window by window.
function indexIn(text, search, from) {
    var n = text.length, m = search.length;
    from = min(max(toInteger(from), 0), n);
    if (m <= 1 || (n - from) * m <= searchWork)
        return apply(stringIndexOf, text, [search, from]);
    var width = max(1, floor(searchWork / m));
    for (var start = from; start + m <= n; start += width) {
        var found = apply(stringIndexOf, slice(text, start, start + width + m - 1), [search]);
        if (found >= 0)
            return start + found;
    }
    return -1;
}
function lastIndexIn(text, search, from) {
    var n = text.length, m = search.length;
    var position = +from;
    var last = position !== position ? n - m : min(max(toInteger(position), 0), n - m);
    if (m <= 1 || n * m <= searchWork)
        return apply(stringLastIndexOf, text, [search, position !== position ? Infinity : position]);
    var width = max(1, floor(searchWork / m));
    for (var high = last; high >= 0; high -= width) {
        var low = max(0, high - width + 1);
        var found = apply(stringLastIndexOf, slice(text, low, high + m), [search]);
        if (found >= 0)
            return low + found;
    }
    return -1;
}
install(stringProto, 'indexOf', function (search, from) {
    return indexIn(thisText(this, 'indexOf'), StringCtor(search), from);
}, 1);
install(stringProto, 'lastIndexOf', function (search, from) {
    return lastIndexIn(thisText(this, 'lastIndexOf'), StringCtor(search), from);
}, 1);
install(stringProto, 'includes', function (search, from) {
    if (isRegExp(search))
        refuse(TypeErrorCtor, 'The search of includes is no regular expression');
    return indexIn(thisText(this, 'includes'), StringCtor(search), from) >= 0;
}, 1);

// ---- building texts ----
install(stringProto, 'repeat', function (count) {
    var text = thisText(this, 'repeat'), times = toInteger(count);
    if (times > 0 && text.length * times > buildBound)
        refuse(RangeErrorCtor, 'Text above ' + buildBound + ' characters for a built-in');
    return apply(stringRepeat, text, [count]);
}, 1);
function padder(name, original) {
    install(stringProto, name, function (length, filler) {
        var text = thisText(this, name);
        if (toInteger(length) > buildBound)
            refuse(RangeErrorCtor, 'Text above ' + buildBound + ' characters for a built-in');
        return apply(original, text, arguments);
    }, 1);
}
padder('padStart', stringPadStart);
padder('padEnd', stringPadEnd);
install(stringProto, 'concat', function () {
    var parts = list(), size = put(parts, thisText(this, 'concat'), 0);
    for (var i = 0; i < arguments.length; ++i)
        size = put(parts, StringCtor(arguments[i]), size);
    return joined(parts, '');
}, 1);

// ---- patterns ----
// The global forms run the pattern once per match, from script code; each
// run ends within the engine's own backtracking limit.
function advance(text, index, unicode) {
    if (!unicode || index + 1 >= text.length)
        return index + 1;
    var c = apply(charCodeAt, text, [index]);
    return c >= 0xd800 && c <= 0xdbff ? index + 2 : index + 1;
}
function exec(pattern, text) { return apply(regExpExec, pattern, [text]); }
function expand(template, matched, position, text, captures, groups) {
    if (apply(stringIndexOf, template, ['$']) < 0)
        return template;
    var parts = list(), size = 0, start = 0, i = 0, n = template.length, count = captures.length;
    while (i + 1 < n) {
        if (template[i] !== '$') { ++i; continue; }
        var next = template[i + 1], piece, skip = 2, found = true;
        if (next === '$') {
            piece = '$';
        } else if (next === '&') {
            piece = matched;
        } else if (next === '`') {
            piece = slice(text, 0, position);
        } else if (next === "'") {
            piece = slice(text, min(text.length, position + matched.length));
        } else if (next >= '0' && next <= '9') {
            var one = +next, third = template[i + 2];
            var two = third >= '0' && third <= '9' ? one * 10 + (+third) : 0;
            if (two >= 1 && two <= count) { piece = captures[two - 1]; skip = 3; }
            else if (one >= 1 && one <= count) { piece = captures[one - 1]; }
            else { found = false; }
        } else if (next === '<' && groups !== undefined) {
            var close = apply(stringIndexOf, template, ['>', i + 2]);
            if (close < 0) { found = false; }
            else { piece = groups[slice(template, i + 2, close)]; skip = close - i + 1; }
        } else {
            found = false;
        }
        if (!found) { ++i; continue; }
        size = put(parts, slice(template, start, i), size);
        size = put(parts, piece === undefined ? '' : StringCtor(piece), size);
        i += skip;
        start = i;
    }
    put(parts, slice(template, start), size);
    return joined(parts, '');
}
function replaceMatch(match, text, replacement, functional) {
    var captures = list();
    for (var i = 1; i < match.length; ++i)
        captures[i - 1] = match[i];
    if (!functional)
        return expand(replacement, StringCtor(match[0]), match.index, text, captures, match.groups);
    var parameters = list();
    parameters[0] = StringCtor(match[0]);
    for (var j = 0; j < captures.length; ++j)
        parameters[j + 1] = captures[j];
    parameters[parameters.length] = match.index;
    parameters[parameters.length] = text;
    if (match.groups !== undefined)
        parameters[parameters.length] = match.groups;
    return StringCtor(apply(replacement, undefined, parameters));
}
function replaceIn(text, pattern, replacement) {
    var functional = typeof replacement === 'function';
    if (!functional)
        replacement = StringCtor(replacement);
    var parts = list(), size = 0, position = 0, match;
    if (!isRegExp(pattern)) {
        var search = StringCtor(pattern), at = indexIn(text, search, 0);
        if (at < 0)
            return text;
        match = [search];
        match.index = at;
        size = put(parts, slice(text, 0, at), size);
        size = put(parts, replaceMatch(match, text, replacement, functional), size);
        put(parts, slice(text, at + search.length), size);
        return joined(parts, '');
    }
    var everywhere = apply(globalOf, pattern, []), unicode = apply(unicodeOf, pattern, []);
    if (everywhere)
        pattern.lastIndex = 0;
    while ((match = exec(pattern, text)) !== null) {
        var matched = StringCtor(match[0]);
        size = put(parts, slice(text, position, match.index), size);
        size = put(parts, replaceMatch(match, text, replacement, functional), size);
        position = match.index + matched.length;
        if (!everywhere)
            break;
        if (matched.length === 0)
            pattern.lastIndex = advance(text, pattern.lastIndex, unicode);
    }
    put(parts, slice(text, position), size);
    return joined(parts, '');
}
function flagsOf(pattern) {
    return (apply(ignoreCaseOf, pattern, []) ? 'i' : '') + (apply(multilineOf, pattern, []) ? 'm' : '')
        + (apply(unicodeOf, pattern, []) ? 'u' : '');
}
function splitIn(text, separator, limit) {
    var most = limit === undefined ? 4294967295 : limit >>> 0;
    var parts = list();
    if (most === 0)
        return asArray(parts);
    if (separator === undefined) {
        parts[0] = text;
        return asArray(parts);
    }
    var pattern = isRegExp(separator);
    if (!pattern) {
        separator = StringCtor(separator);
        if (separator.length <= 1 || text.length * separator.length <= searchWork)
            return apply(stringSplit, text, [separator, most]);
    }
    var finder = pattern ? new NativeRegExp(apply(sourceOf, separator, []), flagsOf(separator) + 'g') : null;
    var size = text.length, p = 0, q = 0, m;
    if (size === 0) {
        if (pattern ? exec(finder, text) === null : separator.length > 0)
            parts[0] = text;
        return asArray(parts);
    }
    while (q < size) {
        var at, end;
        if (pattern) {
            finder.lastIndex = q;
            m = exec(finder, text);
            if (m === null)
                break;
            at = m.index;
            end = at + m[0].length;
        } else {
            at = indexIn(text, separator, q);
            if (at < 0)
                break;
            end = at + separator.length;
        }
        if (at >= size)
            break;
        if (end === p) {
            q = at + 1;
            continue;
        }
        parts[parts.length] = slice(text, p, at);
        if (parts.length === most)
            return asArray(parts);
        for (var i = 1; pattern && i < m.length; ++i) {
            parts[parts.length] = m[i];
            if (parts.length === most)
                return asArray(parts);
        }
        p = end;
        q = p;
    }
    parts[parts.length] = slice(text, p);
    return asArray(parts);
}
function matchIn(text, pattern) {
    if (!isRegExp(pattern))
        pattern = new NativeRegExp(pattern === undefined ? '' : checkedPattern(StringCtor(pattern)));
    if (!apply(globalOf, pattern, []))
        return exec(pattern, text);
    var unicode = apply(unicodeOf, pattern, []), found = list(), match;
    pattern.lastIndex = 0;
    while ((match = exec(pattern, text)) !== null) {
        var matched = StringCtor(match[0]);
        found[found.length] = matched;
        if (matched.length === 0)
            pattern.lastIndex = advance(text, pattern.lastIndex, unicode);
    }
    return found.length ? asArray(found) : null;
}
function searchIn(text, pattern) {
    if (!isRegExp(pattern))
        pattern = new NativeRegExp(pattern === undefined ? '' : checkedPattern(StringCtor(pattern)));
    return apply(stringSearch, text, [pattern]);
}
install(stringProto, 'replace', function (pattern, replacement) {
    return replaceIn(boundedText(this, 'replace'), pattern, replacement);
}, 2);
install(stringProto, 'split', function (separator, limit) {
    return splitIn(boundedText(this, 'split'), separator, limit);
}, 2);
install(stringProto, 'match', function (pattern) { return matchIn(boundedText(this, 'match'), pattern); }, 1);
install(stringProto, 'search', function (pattern) { return searchIn(boundedText(this, 'search'), pattern); }, 1);
install(regExpProto, Symbol.replace, function (text, replacement) {
    return replaceIn(boundedText(text, 'replace'), this, replacement);
}, 2);
install(regExpProto, Symbol.split, function (text, limit) { return splitIn(boundedText(text, 'split'), this, limit); }, 2);
install(regExpProto, Symbol.match, function (text) { return matchIn(boundedText(text, 'match'), this); }, 1);
install(regExpProto, Symbol.search, function (text) { return searchIn(boundedText(text, 'search'), this); }, 1);
install(regExpProto, 'exec', function (text) {
    return apply(regExpExec, this, [boundedText(StringCtor(text), 'exec')]);
}, 1);
install(regExpProto, 'test', function (text) {
    return apply(regExpTest, this, [boundedText(StringCtor(text), 'test')]);
}, 1);
install(regExpProto, 'compile', function (pattern, flags) {
    if (!isRegExp(pattern))
        checkedPattern(pattern === undefined ? '' : StringCtor(pattern));
    return apply(regExpCompile, this, arguments);
}, 2);
// The engine compiles and matches a pattern by native recursion, one level
// for each group around another.
var GuardedRegExp = function RegExp(pattern, flags) {
    if (!isRegExp(pattern))
        checkedPattern(pattern === undefined ? '' : StringCtor(pattern));
    return construct(NativeRegExp, arguments);
};
GuardedRegExp.prototype = regExpProto;
defineProperty(regExpProto, 'constructor', { value: GuardedRegExp, writable: true, configurable: true });
defineProperty(global, 'RegExp', { value: GuardedRegExp, writable: true, configurable: true });

// ---- code built at run time ----
// Every text the engine compiles is bounded and passes the catch guard.
defineProperty(Number.prototype, '__jossCheck', {
    value: function () { if (bridge.stopped()) refuse(RangeErrorCtor, 'Script stopped'); },
    writable: false, configurable: false, enumerable: false
});
// eval is called indirectly from here: its code runs in the global scope.
install(global, 'eval', function (code) {
    return typeof code === 'string' ? nativeEval(bridge.prepare(code)) : code;
}, 1);
function guardConstructor(Native, holder) {
    var Guarded = function Function() {
        var parameters = list(), size = 0, body = arguments.length ? StringCtor(arguments[arguments.length - 1]) : '';
        for (var i = 0; i + 1 < arguments.length; ++i)
            size = put(parameters, StringCtor(arguments[i]), size);
        var names = joined(parameters, ',');
        // The parts must stay a parameter list and a body: the engine
        // builds the function as one text from them.
        if (!bridge.isFunctionParts(names, body))
            refuse(SyntaxErrorCtor, 'Parse error');
        return apply(Native, undefined, [names, bridge.prepare(body)]);
    };
    Guarded.prototype = Native.prototype;
    defineProperty(Native.prototype, 'constructor', { value: Guarded, writable: false, configurable: true });
    if (holder)
        defineProperty(holder, 'Function', { value: Guarded, writable: true, configurable: true });
}
guardConstructor(NativeFunction, global);
guardConstructor(getPrototypeOf(function* () {}).constructor, null);

// ---- JSON ----
// Written out here, so that the engine can stop it between two values and
// it counts what it builds.
install(json, 'stringify', function (value, replacer, space) {
    var replacerFunction = typeof replacer === 'function' ? replacer : undefined, names;
    if (!replacerFunction && isArray(replacer)) {
        names = list();
        for (var r = 0, length = checkedLength(replacer); r < length; ++r) {
            var item = replacer[r], kind = apply(objectToString, item, []);
            if (typeof item === 'string' || typeof item === 'number' || kind === '[object String]' || kind === '[object Number]') {
                item = StringCtor(item);
                var known = false;
                for (var k = 0; k < names.length; ++k)
                    known = known || names[k] === item;
                if (!known)
                    names[names.length] = item;
            }
        }
    }
    var spaceKind = apply(objectToString, space, []);
    if (spaceKind === '[object Number]')
        space = +space;
    else if (spaceKind === '[object String]')
        space = StringCtor(space);
    var gap = typeof space === 'number' ? apply(stringRepeat, ' ', [min(10, max(0, toInteger(space)))])
        : (typeof space === 'string' ? slice(space, 0, 10) : '');
    var size = 0, stack = list();
    function count(text) {
        size += text.length;
        if (size > buildBound)
            refuse(RangeErrorCtor, 'Text above ' + buildBound + ' characters for a built-in');
        return text;
    }
    function quote(text) { return count(apply(nativeStringify, json, [text])); }
    function serialize(holder, key, indent) {
        var item = holder[key];
        if (item !== null && (typeof item === 'object' || typeof item === 'function') && typeof item.toJSON === 'function')
            item = apply(item.toJSON, item, [key]);
        if (replacerFunction)
            item = apply(replacerFunction, holder, [key, item]);
        var kind = apply(objectToString, item, []);
        if (item !== null && typeof item === 'object') {
            if (kind === '[object Number]') item = +item;
            else if (kind === '[object String]') item = StringCtor(item);
            else if (kind === '[object Boolean]') item = item.valueOf();
        }
        if (item === null) return count('null');
        if (item === true) return count('true');
        if (item === false) return count('false');
        if (typeof item === 'string') return quote(item);
        if (typeof item === 'number') return count(item === item && item !== Infinity && item !== -Infinity ? StringCtor(item) : 'null');
        if (typeof item !== 'object')
            return undefined;
        for (var s = 0; s < stack.length; ++s)
            if (stack[s] === item)
                refuse(TypeErrorCtor, 'Converting a circular structure to JSON');
        stack[stack.length] = item;
        var inner = indent + gap, parts = list(), text;
        if (isArray(item)) {
            for (var i = 0, length = checkedLength(item); i < length; ++i) {
                var element = serialize(item, StringCtor(i), inner);
                parts[parts.length] = element === undefined ? count('null') : element;
            }
        } else {
            var keys = names || Object.keys(item);
            for (var j = 0; j < keys.length; ++j) {
                var member = serialize(item, keys[j], inner);
                if (member !== undefined)
                    parts[parts.length] = quote(keys[j]) + count(gap ? ': ' : ':') + member;
            }
        }
        stack.length -= 1;
        var open = isArray(item) ? '[' : '{', closing = isArray(item) ? ']' : '}';
        if (parts.length === 0)
            text = open + closing;
        else if (gap)
            text = open + '\n' + inner + joined(parts, ',\n' + inner) + '\n' + indent + closing;
        else
            text = open + joined(parts, ',') + closing;
        count(open + closing);
        size += parts.length * (1 + 2 * inner.length);
        return text;
    }
    var wrapper = {};
    wrapper[''] = value;
    return serialize(wrapper, '', '');
}, 3);

// ---- iterators ----
function countSteps(prototype) {
    var next = prototype.next;
    install(prototype, 'next', function () {
        if (this !== null && typeof this === 'object') {
            if (!own(this, stepsKey))
                defineProperty(this, stepsKey, hiddenProperty);
            if (this[stepsKey] >= iterationBound)
                refuse(RangeErrorCtor, 'More than ' + iterationBound + ' steps of one iterator');
            this[stepsKey] += 1;
        }
        return apply(next, this, arguments);
    }, 0);
}
countSteps(getPrototypeOf([][Symbol.iterator]()));
countSteps(getPrototypeOf(''[Symbol.iterator]()));
countSteps(getPrototypeOf(new Map()[Symbol.iterator]()));
countSteps(getPrototypeOf(new Set()[Symbol.iterator]()));
countSteps(getPrototypeOf(getPrototypeOf((function* () {})())));

// What the script environment never had, and what builds large memory in
// one call or answers a check otherwise than the next read.
delete Object.getOwnPropertySymbols;
delete Reflect.ownKeys;
delete Object.getOwnPropertyDescriptors;
var dropped = ['ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Atomics', 'Proxy', 'Int8Array', 'Uint8Array',
    'Uint8ClampedArray', 'Int16Array', 'Uint16Array', 'Int32Array', 'Uint32Array', 'Float32Array', 'Float64Array'];
for (var d = 0; d < dropped.length; ++d)
    delete global[dropped[d]];

// A member runs only on an object that carries a tag of its own, which
// only the interpreter gives.
function tagOf(object) {
    if (object === null || (typeof object !== 'object' && typeof object !== 'function') || !own(object, tagKey))
        refuse(TypeErrorCtor, 'Illegal invocation');
    return object[tagKey];
}
var runIn = NativeFunction('eval', 'return function (code) { return eval(code); };')(nativeEval);
return {
    setTag: function (object, tag) {
        defineProperty(object, tagKey, { value: tag, writable: false, configurable: false, enumerable: false });
    },
    defineFunction: function (object, name, definition) {
        // A member called by its bare name is called on the global object.
        install(object, name, function () {
            return bridge.call(definition, tagOf(this === undefined ? global : this), arguments);
        }, 0);
    },
    defineAccessor: function (object, name, definition) {
        defineProperty(object, name, {
            get: function () { return bridge.get(definition, tagOf(this)); },
            set: function (value) { bridge.set(definition, tagOf(this), value); },
            enumerable: true, configurable: true
        });
    },
    run: function (code) {
        try { return { value: nativeEval(code) }; } catch (e) { return { thrown: e }; }
    },
    runWithThis: function (code, self) {
        try { return { value: apply(runIn, self, [code]) }; } catch (e) { return { thrown: e }; }
    }
};
}
