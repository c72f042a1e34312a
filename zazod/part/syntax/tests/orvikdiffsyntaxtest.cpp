// The shipped unified-diff definition: a table of cases for file headers,
// hunk headers and added, removed and unchanged lines, and the project's
// own history as git writes it, whose added and removed lines the
// definition must count as git's own numbers do; hostile input.

#include "syntaxmarks.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

namespace
{
// Folds the definition's attribute names into one character per column, so that a diff and its
// expected marks line up letter for letter. "Header" and "File" share 'f', so the tables cannot
// tell them apart. A name not listed here gives '.', the mark of an unchanged line, so a renamed
// attribute shows up as dots.
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("Header") || attribute == QLatin1String("File"))
        return 'f';
    if (attribute == QLatin1String("Hunk"))
        return 'h';
    if (attribute == QLatin1String("Added"))
        return '+';
    if (attribute == QLatin1String("Removed"))
        return '-';
    if (attribute == QLatin1String("Note"))
        return 'n';
    return '.';
}
}

class OrvikDiffSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void historyCountsAsGit();
    void badInput();
    void colours_data();
    void colours();

private:
    // Declared before diff so that it is destroyed after it: the marker is built from this
    // manager.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> diff;
};

void OrvikDiffSyntaxTest::initTestCase()
{
    // The definition is installed before the manager exists, so that it is in place whenever the
    // manager looks for it. If a check fails here, Qt Test runs none of the test functions, which
    // is why they use diff without testing it.
    QVERIFY(SyntaxMarks::install(QStringLiteral("diff.xml")));
    registry.reset(new ZazodHlManager);
    diff.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("Diff"), markOf));
    QVERIFY(diff->isValid());
}

// Diffs (lines joined with "\n") and their marks: "f" file or header line,
// "h" hunk header, "+" added, "-" removed, "n" note, "." unchanged.
void OrvikDiffSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");

    // Three leading dashes are read by position: "--- a/x" ahead of the hunk is a file line, while
    // "--- not a header" inside the hunk is a removed line, 16 marks of '-'. The "diff --git" line
    // after it starts the next file.
    QTest::newRow("git diff with two files")
        << "diff --git a/x b/x\nindex 1..2 100644\n--- a/x\n+++ b/x\n@@ -1,3 +1,3 @@ f()\n a\n-b\n+c\n--- not a "
           "header\n"
           "diff --git a/y b/y\n--- a/y\n+++ b/y\n@@ -1 +1 @@\n-old\n+new\n\\ No newline at end of file"
        << "ffffffffffffffffff\nfffffffffffffffff\nfffffff\nfffffff\nhhhhhhhhhhhhhhhhhhh\n..\n--\n++\n----------------"
           "\n"
           "ffffffffffffffffff\nfffffff\nfffffff\nhhhhhhhhhhh\n----\n++++\nnnnnnnnnnnnnnnnnnnnnnnnnnnn";
    // Here "--- c.txt" is a file line although no "diff" line comes before it: the hunk announced
    // one old and one new line, and "-x" and "+y" have used them up. A tab counts as one column,
    // so each file line has 20 marks.
    QTest::newRow("diff -u files follow each other") << "--- a.txt\t2024-01-01\n+++ b.txt\t2024-01-02\n@@ -1 +1 "
                                                        "@@\n-x\n+y\n--- c.txt\t2024-01-01\n+++ d.txt\t2024-01-02"
                                                     << "ffffffffffffffffffff\nffffffffffffffffffff\nhhhhhhhhhhh\n--\n+"
                                                        "+\nffffffffffffffffffff\nffffffffffffffffffff";
    // The empty line has no columns and so no marks, but it must not end the hunk: "+b" after it
    // is still added.
    QTest::newRow("an empty line inside a hunk") << "@@ -1,3 +1,3 @@\n a\n\n+b" << "hhhhhhhhhhhhhhh\n..\n\n++";
    QTest::newRow("text before the first file") << "Subject: fix\n\n--- a/x\n" << "............\n\nfffffff\n";
}

void OrvikDiffSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    // split() keeps empty parts, so line n of the marks belongs to line n of the source, and a
    // final "\n" gives one more empty line on both sides.
    QCOMPARE(SyntaxMarks::joined(diff->marksOf(source.split(QLatin1Char('\n')))), marks);
}

// Over the last commits of the project's history, the lines the
// definition colours as added and as removed are as many as git counts.
void OrvikDiffSyntaxTest::historyCountsAsGit()
{
    const QString repository = QStringLiteral(VEXA_TEST_SOURCE_DIR);
    QByteArray patch;
    QByteArray numbers;
    // Both runs share these options so that they cover the same commits. The empty format keeps
    // commit messages out, whose lines could start with '+' or '-'; without colours no escape
    // sequence stands before the first character; without renames a moved file counts as fully
    // removed and added in both outputs.
    const QStringList common{QStringLiteral("-C"),         repository,
                             QStringLiteral("log"),        QStringLiteral("-n"),
                             QStringLiteral("60"),         QStringLiteral("--format="),
                             QStringLiteral("--no-color"), QStringLiteral("--no-renames")};
    // The second git run starts only if the first one returned 0. A missing git, a source tree
    // without history or an empty patch skips the test instead of failing it.
    if (VexaTest::runProgram(QStringLiteral("git"),
                             common + QStringList{QStringLiteral("-p"), QStringLiteral("--no-ext-diff")}, QByteArray(),
                             &patch)
            != 0
        || VexaTest::runProgram(QStringLiteral("git"), common + QStringList{QStringLiteral("--numstat")}, QByteArray(),
                                &numbers)
               != 0
        || patch.isEmpty())
        QSKIP("no git history to compare with");
    qint64 added = 0;
    qint64 removed = 0;
    for (const QByteArray &row : numbers.split('\n')) {
        const QList<QByteArray> fields = row.split('\t');
        // A numstat row is "12<tab>3<tab>path". Blank rows have a single field and are passed
        // over; binary files have "-" for both numbers, which toLongLong() turns into 0.
        if (fields.size() == 3) {
            added += fields.at(0).toLongLong();
            removed += fields.at(1).toLongLong();
        }
    }
    QStringList texts = QString::fromUtf8(patch).split(QLatin1Char('\n'));
    const SyntaxMarks::Marks marks = diff->marksOf(texts);
    qint64 coloredAdded = 0;
    qint64 coloredRemoved = 0;
    // The mark of the first column decides, and each comparison adds 0 or 1. An added or removed
    // line has at least its sign, so its marks are not empty.
    for (const QByteArray &m : marks) {
        coloredAdded += m.startsWith('+');
        coloredRemoved += m.startsWith('-');
    }
    qInfo("%lld lines of diff: %lld added, %lld removed", qint64(texts.size()), coloredAdded, coloredRemoved);
    // Equal counts over a few lines would prove little, so a short history fails here, after the
    // message above has logged the figures.
    QVERIFY2(texts.size() >= 2000, "too small a history");
    QCOMPARE(coloredAdded, added);
    QCOMPARE(coloredRemoved, removed);
}

void OrvikDiffSyntaxTest::badInput()
{
    QStringList lines{QStringLiteral("@@ -1 +1 @@")};
    // With i = 0 the first generated line is "---- b/", found at index 1 behind the hunk header.
    // Both texts contain what looks like a file header after their sign and must stay removed or
    // added lines, seven marks each.
    for (int i = 0; i < 100000; ++i)
        lines << (i % 2 ? QStringLiteral("+--- a/") : QStringLiteral("---- b/"));
    lines << QStringLiteral("diff --git a/z b/z");
    const SyntaxMarks::Marks marks = diff->marksOf(lines);
    QCOMPARE(QString::fromLatin1(marks.at(1)), QStringLiteral("-------"));
    QCOMPARE(QString::fromLatin1(marks.last()), QString(18, QLatin1Char('f')));
}

// In the shipped schemas, on a light and on a dark ground, added lines are
// green and removed ones red, as a reader of patches expects.
void OrvikDiffSyntaxTest::colours_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<bool>("dark");

    QTest::newRow("Normal, light") << "Normal" << false;
    QTest::newRow("Normal, dark") << "Normal" << true;
    QTest::newRow("Printing") << "Printing" << false;
}

void OrvikDiffSyntaxTest::colours()
{
    QFETCH(QString, schema);
    QFETCH(bool, dark);

    // The palette belongs to the whole application. It is put back before the first check, because
    // a failing QVERIFY returns at once and would leave the changed palette to the next row.
    const QPalette old = QGuiApplication::palette();
    QPalette palette = old;
    palette.setColor(QPalette::Base, dark ? QColor(0x20, 0x20, 0x20) : Qt::white);
    palette.setColor(QPalette::Text, dark ? QColor(0xe0, 0xe0, 0xe0) : Qt::black);
    QGuiApplication::setPalette(palette);
    // Attributes kept from an earlier row would still have the colours of that row's palette;
    // clearing them makes attributes() build them under the present one.
    diff->hl->clearAttributeArrays();
    const QList<VSharedPtr<Penna::Attribute>> styles = diff->hl->attributes(schema);
    QGuiApplication::setPalette(old);

    // Both start as invalid colours, so an attribute name that is not found fails the isValid()
    // check below.
    QColor added;
    QColor removed;
    for (int i = 0; i < styles.size(); ++i) {
        if (diff->attributeName(i) == QLatin1String("Added"))
            added = styles.at(i)->foreground().color();
        else if (diff->attributeName(i) == QLatin1String("Removed"))
            removed = styles.at(i)->foreground().color();
    }
    QVERIFY(added.isValid() && removed.isValid());
    // The channel must be strictly the strongest: grey fails, and so does yellow, where red equals
    // green.
    QVERIFY2(added.green() > added.red() && added.green() > added.blue(), qPrintable(added.name()));
    QVERIFY2(removed.red() > removed.green() && removed.red() > removed.blue(), qPrintable(removed.name()));
}

QTEST_MAIN(OrvikDiffSyntaxTest)
#include "orvikdiffsyntaxtest.moc"
