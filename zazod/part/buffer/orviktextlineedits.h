#ifndef ORVIK_TEXTLINEEDITS_H
#define ORVIK_TEXTLINEEDITS_H

// The texts of long lines held as pieces while a text buffer defers its line
// edits (a journal replay): an insertion, removal, split or join then costs
// about its own length and not the line's, where editing the line's string
// would move the whole line each time. A held line's string is made once,
// when it is read or when the buffer ends the deferral. Owned by the buffer.

#include <QHash>
#include <QString>
#include <QVector>

namespace Zazod
{
class TextLineData;

class TextLineEdits
{
public:
    TextLineEdits() = default;
    // Makes the string of every line still held.
    ~TextLineEdits();

    // Lines at least this long are held while edits are deferred; shorter
    // ones are edited in their strings, which costs no more than a piece.
    static constexpr int HeldLength = 2048;

    // Whether an edit of line that leaves it length long goes to the pieces.
    static bool wants(const TextLineData *line, int length);

    void insert(TextLineData *line, int column, const QString &text);
    // Removes length characters at column; their text goes to removed
    // unless that is null.
    void remove(TextLineData *line, int column, int length, QString *removed);
    // Moves the text of line from column on to next, which is empty.
    void split(TextLineData *line, int column, TextLineData *next);
    // Appends the text of next to line; next is left empty.
    void join(TextLineData *line, TextLineData *next);

    // For the line itself: the length, a part of the text and the string
    // of a line held by some buffer's deferral.
    static int lengthOf(const TextLineData *line);
    static QString midOf(const TextLineData *line, int column, int length);
    static void release(const TextLineData *line);
    // The line goes away without its text being made.
    static void forget(const TextLineData *line);

private:
    Q_DISABLE_COPY(TextLineEdits)

    // A run of characters of one source: the string of a line when it was
    // first held, or an inserted text.
    struct Node {
        int left = -1;
        int right = -1;
        quint32 priority = 0;
        // Characters in the subtree, this node's piece included.
        int size = 0;
        int source = 0;
        int offset = 0;
        int length = 0;
    };

    int makeNode(int source, int offset, int length);
    int sizeOf(int node) const { return node < 0 ? 0 : m_nodes[node].size; }
    void update(int node);
    int merge(int a, int b);
    // The first count characters of tree go to first, the rest to rest.
    void split(int tree, int count, int &first, int &rest);
    // Splits tree into its characters before column, the length characters
    // after them and the rest.
    void cut(int tree, int column, int length, int &first, int &middle, int &rest);
    void append(int tree, QString &out) const;
    QString textOf(int tree) const;

    // Every held line gets its string and the pieces start afresh once
    // there are many: each piece keeps its node while the deferral runs.
    void compactWhenFull();
    // The tree of a line, holding it first when it is not held yet.
    int &treeOf(TextLineData *line);
    void drop(const TextLineData *line);
    void makeString(const TextLineData *line);

    QVector<Node> m_nodes;
    QVector<QString> m_sources;
    QHash<const TextLineData *, int> m_trees;
    quint32 m_seed = 0x9e3779b9u;

    // The deferral that holds each held line.
    static QHash<const TextLineData *, TextLineEdits *> s_holders;
};
}

#endif
