#ifndef ORVIKHIGHLIGHTHELPERS_H
#define ORVIKHIGHLIGHTHELPERS_H

// The building blocks of a highlighting: context switches, the rules tried at
// each position of a line, and the contexts that hold them. A highlighting
// (ZazodHighlighting) owns its static rules and contexts; a dynamic copy of a
// context owns the rule copies made for it.

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One context switch: applied to a line's context stack after a rule matched,
// at the start of the next line, on fallthrough or on an empty line.
class ZazodHlContextModification
{
public:
    enum Kind { NoChange = 0, Push = 1, Pop = 2, PopAndPush = 3 };

    // {NoChange, -1, 0}.
    ZazodHlContextModification() = default;

    // Derives the kind from what is given: a target alone pushes, pops alone
    // pop, both pop and then push, neither changes nothing.
    ZazodHlContextModification(int target, int popCount);

    ZazodHlContextModification(Kind kind, int target, int popCount);

    bool operator==(const ZazodHlContextModification &other) const
    {
        return kind == other.kind && target == other.target && popCount == other.popCount;
    }
    bool operator!=(const ZazodHlContextModification &other) const { return !(*this == other); }

    int kind = NoChange;
    int target = -1;
    int popCount = 0;
};

// The abstract rule: asked by the line highlighter whether it matches at a
// column. Owned by the highlighting's rule list, or by a dynamic context copy
// when isDynamicCopy is set.
class ZazodHlItem
{
public:
    ZazodHlItem(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                signed char endRegion);
    virtual ~ZazodHlItem();

    // text is the whole line, offset the column tested and len the number of
    // characters from offset to the end of the line (at least 1). Returns the
    // column just after the match, 0 for none.
    virtual int checkHgl(const QString &text, int offset, int len) = 0;

    virtual bool lineContinue();

    // Replaces list with the texts the last match captured (whole match first).
    virtual void capturedTexts(QStringList &list);

    // The copy of this rule for a dynamic context with the given captures, or
    // the rule itself when it has nothing to fill in.
    virtual ZazodHlItem *clone(const QStringList &captures);

    // Replaces %% by %, %0..%9 by the captured texts (removed when that text was
    // not captured); any other % stays.
    static void dynamicSubstitute(QString &text, const QStringList &captures);

    QVector<ZazodHlItem *> children;
    int attribute;
    ZazodHlContextModification contextSwitch;
    signed char beginRegion;
    signed char endRegion;
    bool lookAhead = false;
    bool dynamic = false;
    bool isDynamicCopy = false;
    bool firstNonSpace = false;
    bool usesContextAttribute = false;
    int column = -1;
    bool startsAnywhere = true;
    bool startsAfterOwnDelimiter = false;
    bool cacheValid = false;
    bool cacheRegistered = false;

protected:
    // Gives a fresh copy the settings that decide where and how its template
    // matches; a copy made for a dynamic context behaves like its template.
    ZazodHlItem *markAsCopyOf(const ZazodHlItem *original);

private:
    Q_DISABLE_COPY(ZazodHlItem)
};

// The escape sequence of a C string or character at offset (a backslash and
// what follows it). Returns the column after it, or 0; len is lowered by the
// characters consumed.
int checkEscapedChar(const QString &text, int offset, int &len);

class ZazodHlCharDetect : public ZazodHlItem
{
public:
    ZazodHlCharDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                      signed char endRegion, QChar c);
    int checkHgl(const QString &text, int offset, int len) override;
    ZazodHlItem *clone(const QStringList &captures) override;

private:
    QChar sChar;
};

class ZazodHl2CharDetect : public ZazodHlItem
{
public:
    ZazodHl2CharDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                       signed char endRegion, QChar ch1, QChar ch2);
    ZazodHl2CharDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                       signed char endRegion, const QChar *ch);
    int checkHgl(const QString &text, int offset, int len) override;
    ZazodHlItem *clone(const QStringList &captures) override;

private:
    QChar sChar1;
    QChar sChar2;
};

class ZazodHlStringDetect : public ZazodHlItem
{
public:
    ZazodHlStringDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                        signed char endRegion, const QString &s, bool insensitive = false);
    int checkHgl(const QString &text, int offset, int len) override;
    ZazodHlItem *clone(const QStringList &captures) override;

protected:
    // The string as given, before upper-casing: placeholders are filled from it.
    const QString original;
    const QString str;
    const int strLen;
    const bool insensitive;
};

// A string that stands as a word of its own.
class ZazodHlWordDetect : public ZazodHlStringDetect
{
public:
    ZazodHlWordDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                      signed char endRegion, const QString &s, bool insensitive = false);
    int checkHgl(const QString &text, int offset, int len) override;
    ZazodHlItem *clone(const QStringList &captures) override;
};

class ZazodHlRangeDetect : public ZazodHlItem
{
public:
    ZazodHlRangeDetect(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                       signed char endRegion, QChar ch1, QChar ch2);
    int checkHgl(const QString &text, int offset, int len) override;

private:
    QChar sChar1;
    QChar sChar2;
};

class ZazodHlKeyword : public ZazodHlItem
{
public:
    ZazodHlKeyword(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                   signed char endRegion, bool insensitive, const QString &delims);
    ~ZazodHlKeyword() override;

    void addList(const QStringList &words);
    int checkHgl(const QString &text, int offset, int len) override;
    // Every keyword as stored (lower case for an insensitive rule).
    QStringList allKeywords() const;

private:
    bool isDelimiter(QChar c) const;

    QVector<QSet<QString> *> dict;
    bool _insensitive;
    // Delimiters below 256 as bits, the rest in a set.
    quint32 latinDelimiters[8];
    QSet<QChar> otherDelimiters;
    int minLen = 0xFFFFFF;
    int maxLen = 0;
};

class ZazodHlInt : public ZazodHlItem
{
public:
    ZazodHlInt(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
               signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlFloat : public ZazodHlItem
{
public:
    ZazodHlFloat(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                 signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlCFloat : public ZazodHlFloat
{
public:
    ZazodHlCFloat(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                  signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
    // The column after the run of digits at offset, 0 when there is none.
    int checkIntHgl(const QString &text, int offset, int len);
};

class ZazodHlCOct : public ZazodHlItem
{
public:
    ZazodHlCOct(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlCHex : public ZazodHlItem
{
public:
    ZazodHlCHex(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlAnyChar : public ZazodHlItem
{
public:
    ZazodHlAnyChar(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                   signed char endRegion, const QString &charList);
    int checkHgl(const QString &text, int offset, int len) override;

private:
    const QString _charList;
};

// The work that highlighting one line may take: the line highlighter starts
// it before each line, the regular-expression rules spend it and stop a
// search that runs past it, and the highlighter then leaves the rest of the
// line to the context. Process-wide, as the highlighter is.
class ZazodHlBudget
{
public:
    // Starts the budget of a line of the given length: a fixed part and a
    // part per character, so that work linear in the line always fits.
    static void startLine(int length);
    // Ends it: searches outside a line each get a budget of their own.
    static void endLine();
    static bool inLine();
    // Whether the budget ran out (a search was stopped, or the clock passed
    // the deadline when last read).
    static bool spent();
    // Reads the clock: true when the deadline has passed.
    static bool checkClock();
    static void markSpent();
};

class ZazodHlRegExpr : public ZazodHlItem
{
public:
    ZazodHlRegExpr(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                   signed char endRegion, const QString &pattern, bool insensitive, bool minimal);
    ~ZazodHlRegExpr() override;
    int checkHgl(const QString &text, int offset, int len) override;
    void capturedTexts(QStringList &list) override;
    ZazodHlItem *clone(const QStringList &captures) override;

    // Whether the pattern was refused unread as too costly to build (the
    // search bar's estimate of its matcher states), and why.
    bool refused() const { return !refusal.isEmpty(); }
    QString refusalReason() const { return refusal; }

    // How many times any regular-expression rule has searched a line since
    // the process started; lets tests see that one search serves a line.
    static quint64 searchCount();

    class Compiled;

private:
    Compiled *compiled = nullptr;
    QString refusal;
    const QString _regexp;
    const bool handlesLineStart;
    const bool _insensitive;
    const bool _minimal;
    bool valid = false;
    // The subject of the last search, whose captures capturedTexts reads.
    QString lastText;
    int lastOffset = -2;
    int lastOffsetLength = -1;
};

class ZazodHlLineContinue : public ZazodHlItem
{
public:
    // The NUL character stands for a backslash.
    ZazodHlLineContinue(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                        signed char endRegion, QChar c);
    int checkHgl(const QString &text, int offset, int len) override;
    bool lineContinue() override { return true; }
    virtual bool endEnable(QChar c) { return c == QChar(0); }

private:
    QChar m_trailer;
};

class ZazodHlCStringChar : public ZazodHlItem
{
public:
    ZazodHlCStringChar(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                       signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlCChar : public ZazodHlItem
{
public:
    ZazodHlCChar(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                 signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlDetectSpaces : public ZazodHlItem
{
public:
    ZazodHlDetectSpaces(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                        signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

class ZazodHlDetectIdentifier : public ZazodHlItem
{
public:
    ZazodHlDetectIdentifier(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                            signed char endRegion);
    int checkHgl(const QString &text, int offset, int len) override;
};

// One context of a highlighting: the rules tried in order, the attribute of
// text that no rule matches and the switches at line end, on fallthrough and
// on an empty line. A dynamic copy owns the rule copies made for it.
class ZazodHlContext
{
public:
    ZazodHlContext(const QString &definitionId, int attribute,
                   const ZazodHlContextModification &lineEndContext = ZazodHlContextModification(),
                   bool fallthrough = false,
                   const ZazodHlContextModification &fallthroughContext = ZazodHlContextModification(),
                   bool dynamic = false, bool noIndentationBasedFolding = false, bool hasLineEmptyContext = false,
                   const ZazodHlContextModification &lineEmptyContext = ZazodHlContextModification());
    virtual ~ZazodHlContext();

    // The copy of this template for the texts a rule captured.
    ZazodHlContext *clone(const QStringList &captures);

    QVector<ZazodHlItem *> rules;
    QString definitionId;
    int attribute;
    ZazodHlContextModification lineEndContext;
    bool fallthrough;
    ZazodHlContextModification fallthroughContext;
    bool dynamic;
    bool isDynamicCopy = false;
    bool noIndentationBasedFolding;
    bool hasLineEmptyContext;
    ZazodHlContextModification lineEmptyContext;

private:
    Q_DISABLE_COPY(ZazodHlContext)
};

#endif
