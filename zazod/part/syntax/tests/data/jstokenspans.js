// Where a JavaScript tokenizer sees strings, comments, numbers and keywords:
// the ECMAScript tokenizer that Node.js carries inside (run with
// "node --expose-internals jstokenspans.js").
//
// Reads file paths from standard input, one a line, and prints for each file
// it could tokenize as a script or a module:
//   F <path>
//   <marks>            one line per source line, one mark per UTF-16 unit
// with "s" for strings, template text (its backquotes included) and
// regular-expression literals, "c" for comments (a "#!" first line
// included), "n" for numbers, "k" for keywords (reserved words, true, false
// and null) and "." for anything else (names, punctuation, the ${ and } of
// a template's code). Files with a carriage return are left out.

'use strict';

const fs = require('fs');
const acorn = require('internal/deps/acorn/acorn/dist/acorn');

function marksOf(text, sourceType) {
    const marks = Buffer.alloc(text.length, '.');
    const fill = (begin, end, mark) => marks.fill(mark, begin, end);
    const options = {
        ecmaVersion: 'latest',
        sourceType,
        allowHashBang: true,
        allowReturnOutsideFunction: true,
        allowAwaitOutsideFunction: true,
        onComment: (block, body, begin, end) => fill(begin, end, 'c'),
    };
    if (text.startsWith('#!'))
        fill(0, text.indexOf('\n') < 0 ? text.length : text.indexOf('\n'), 'c');
    for (const token of acorn.tokenizer(text, options)) {
        const type = token.type;
        if (type === acorn.tokTypes.string || type === acorn.tokTypes.template || type === acorn.tokTypes.regexp
            || type === acorn.tokTypes.invalidTemplate || type === acorn.tokTypes.backQuote)
            fill(token.start, token.end, 's');
        else if (type === acorn.tokTypes.num)
            fill(token.start, token.end, 'n');
        else if (type.keyword !== undefined)
            fill(token.start, token.end, 'k');
    }
    return marks.toString('latin1');
}

function main() {
    const paths = fs.readFileSync(0, 'utf8').split('\n');
    const out = [];
    for (const path of paths) {
        if (!path)
            continue;
        let text;
        try {
            text = fs.readFileSync(path, 'utf8');
        } catch (e) {
            continue;
        }
        if (text.includes('\r'))
            continue;
        let marks = null;
        for (const sourceType of ['script', 'module']) {
            try {
                marks = marksOf(text, sourceType);
                break;
            } catch (e) {
                marks = null;
            }
        }
        if (marks === null)
            continue;
        out.push('F ' + path);
        let begin = 0;
        for (;;) {
            const end = text.indexOf('\n', begin);
            out.push(marks.substring(begin, end < 0 ? text.length : end));
            if (end < 0)
                break;
            begin = end + 1;
        }
    }
    process.stdout.write(out.join('\n') + '\n');
}

main();
