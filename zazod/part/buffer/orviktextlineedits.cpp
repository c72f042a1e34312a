#include "orviktextlineedits.h"

#include "orviktextline.h"

namespace
{
// Past this many pieces every held line gets its string and the pieces
// start afresh: each piece costs its node for as long as the deferral runs.
constexpr int MaxNodes = 1 << 22;
}

namespace Zazod
{
QHash<const TextLineData *, TextLineEdits *> TextLineEdits::s_holders;

TextLineEdits::~TextLineEdits()
{
    // Lines the buffer no longer has (kept by the undo history, say) are
    // held too: each gets its string.
    const QList<const TextLineData *> lines = m_trees.keys();
    for (const TextLineData *line : lines)
        makeString(line);
}

bool TextLineEdits::wants(const TextLineData *line, int length)
{
    return line->m_held || length >= HeldLength;
}

int TextLineEdits::makeNode(int source, int offset, int length)
{
    Node node;
    // A xorshift: the shape of the trees must not follow the edits'.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    node.priority = m_seed;
    node.size = length;
    node.source = source;
    node.offset = offset;
    node.length = length;
    m_nodes.append(node);
    return m_nodes.size() - 1;
}

void TextLineEdits::update(int node)
{
    Node &n = m_nodes[node];
    n.size = sizeOf(n.left) + n.length + sizeOf(n.right);
}

int TextLineEdits::merge(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    if (m_nodes[a].priority > m_nodes[b].priority) {
        const int right = merge(m_nodes[a].right, b);
        m_nodes[a].right = right;
        update(a);
        return a;
    }
    const int left = merge(a, m_nodes[b].left);
    m_nodes[b].left = left;
    update(b);
    return b;
}

void TextLineEdits::split(int tree, int count, int &first, int &rest)
{
    if (tree < 0) {
        first = rest = -1;
        return;
    }
    const int leftSize = sizeOf(m_nodes[tree].left);
    const int length = m_nodes[tree].length;
    if (count <= leftSize) {
        int left = -1;
        split(m_nodes[tree].left, count, first, left);
        m_nodes[tree].left = left;
        update(tree);
        rest = tree;
    } else if (count >= leftSize + length) {
        int right = -1;
        split(m_nodes[tree].right, count - leftSize - length, right, rest);
        m_nodes[tree].right = right;
        update(tree);
        first = tree;
    } else {
        // The cut falls inside this node's piece: its tail becomes a node of
        // its own, in front of the node's right subtree.
        const int cut = count - leftSize;
        const int tail = makeNode(m_nodes[tree].source, m_nodes[tree].offset + cut, length - cut);
        const int right = m_nodes[tree].right;
        m_nodes[tree].length = cut;
        m_nodes[tree].right = -1;
        update(tree);
        first = tree;
        rest = merge(tail, right);
    }
}

void TextLineEdits::cut(int tree, int column, int length, int &first, int &middle, int &rest)
{
    split(tree, column, first, rest);
    split(rest, length, middle, rest);
}

QString TextLineEdits::textOf(int tree) const
{
    QString text;
    text.reserve(sizeOf(tree));
    append(tree, text);
    return text;
}

void TextLineEdits::append(int tree, QString &out) const
{
    // In order, without recursion down the right spines: a tree is as deep
    // as its pieces are unlucky, the stack's depth is not.
    while (tree >= 0) {
        const Node &node = m_nodes.at(tree);
        append(node.left, out);
        out.append(m_sources.at(node.source).constData() + node.offset, node.length);
        tree = node.right;
    }
}

void TextLineEdits::compactWhenFull()
{
    if (m_nodes.size() <= MaxNodes)
        return;
    const QList<const TextLineData *> lines = m_trees.keys();
    for (const TextLineData *held : lines)
        makeString(held);
    m_nodes.clear();
    m_sources.clear();
}

int &TextLineEdits::treeOf(TextLineData *line)
{
    if (!line->m_held) {
        int tree = -1;
        if (!line->m_text.isEmpty()) {
            m_sources.append(line->m_text);
            tree = makeNode(m_sources.size() - 1, 0, line->m_text.length());
        }
        line->m_text = QString();
        line->m_held = true;
        s_holders.insert(line, this);
        return m_trees[line] = tree;
    }
    return m_trees[line];
}

void TextLineEdits::insert(TextLineData *line, int column, const QString &text)
{
    compactWhenFull();
    int &tree = treeOf(line);
    // A share of the text, not a copy: the undo step of the insertion holds
    // the same string.
    m_sources.append(text);
    const int piece = makeNode(m_sources.size() - 1, 0, text.size());
    int first = -1;
    int rest = -1;
    split(tree, column, first, rest);
    tree = merge(merge(first, piece), rest);
}

void TextLineEdits::remove(TextLineData *line, int column, int length, QString *removed)
{
    compactWhenFull();
    int &tree = treeOf(line);
    int first = -1;
    int middle = -1;
    int rest = -1;
    cut(tree, column, length, first, middle, rest);
    if (removed)
        *removed = textOf(middle);
    tree = merge(first, rest);
}

void TextLineEdits::split(TextLineData *line, int column, TextLineData *next)
{
    compactWhenFull();
    int &tree = treeOf(line);
    int first = -1;
    int rest = -1;
    split(tree, column, first, rest);
    tree = first;
    int &nextTree = treeOf(next);
    nextTree = merge(rest, nextTree);
}

void TextLineEdits::join(TextLineData *line, TextLineData *next)
{
    compactWhenFull();
    const int nextTree = treeOf(next);
    drop(next);
    int &tree = treeOf(line);
    tree = merge(tree, nextTree);
}

int TextLineEdits::lengthOf(const TextLineData *line)
{
    const TextLineEdits *holder = s_holders.value(line);
    return holder->sizeOf(holder->m_trees.value(line, -1));
}

QString TextLineEdits::midOf(const TextLineData *line, int column, int length)
{
    TextLineEdits *holder = s_holders.value(line);
    int &tree = holder->m_trees[line];
    int first = -1;
    int middle = -1;
    int rest = -1;
    holder->cut(tree, column, length, first, middle, rest);
    const QString text = holder->textOf(middle);
    tree = holder->merge(holder->merge(first, middle), rest);
    return text;
}

void TextLineEdits::release(const TextLineData *line)
{
    s_holders.value(line)->makeString(line);
}

void TextLineEdits::forget(const TextLineData *line)
{
    s_holders.value(line)->drop(line);
}

void TextLineEdits::drop(const TextLineData *line)
{
    m_trees.remove(line);
    s_holders.remove(line);
    const_cast<TextLineData *>(line)->m_held = false;
}

void TextLineEdits::makeString(const TextLineData *line)
{
    const QString text = textOf(m_trees.value(line, -1));
    drop(line);
    line->m_text = text;
}
}
