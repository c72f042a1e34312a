#ifndef SYNTAXMARKS_H
#define SYNTAXMARKS_H

// Shipped definitions measured against outside tokenizers: a line's
// characters as one mark each ("s" string, "c" comment, "k" keyword, "n"
// number, "." anything else), from the definition's attributes and from a
// reference program, and how far the two agree, class by class.

#include "hltestbuilder.h"
#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhlmanager.h"
#include "orviktextline.h"
#include "syntaxtestdata.h"

#include "vexatest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace SyntaxMarks
{
// Marks per line, one character per text character (UTF-16 unit).
typedef QVector<QByteArray> Marks;

inline QString joined(const Marks &marks)
{
    QStringList lines;
    for (const QByteArray &m : marks)
        lines << QString::fromLatin1(m);
    return lines.join(QLatin1Char('\n'));
}

// Copies a shipped definition into the test's syntax folder, where the
// registry finds it before any other copy.
inline bool install(const QString &fileName)
{
    const QString shipped = QStringLiteral(VEXA_TEST_SOURCE_DIR "/../data/revuvidur/syntax/") + fileName;
    const QByteArray content = VexaTest::readFile(shipped);
    return !content.isEmpty() && VexaTest::writeFile(SyntaxTest::syntaxDir() + QLatin1Char('/') + fileName, content);
}

// One highlighting in use, with the mark of each of its attributes.
class Marker
{
public:
    // markOf gives the mark of an attribute name.
    Marker(ZazodHlManager &registry, const QString &name, const std::function<char(const QString &)> &markOf)
    {
        hl = registry.getHl(registry.nameFind(name));
        if (!hl || hl->name() != name)
            return;
        hl->use();
        const auto &items = ZazodHighlightingPrivate::get(hl)->itemDataAttributes;
        for (int i = 0; i < items.size(); ++i)
            marks += markOf(attributeName(i));
    }
    ~Marker()
    {
        if (hl && !marks.isEmpty())
            hl->release();
    }
    Marker(const Marker &) = delete;
    Marker &operator=(const Marker &) = delete;

    bool isValid() const { return !marks.isEmpty() && !hl->noHighlighting(); }

    QString attributeName(int attribute) const
    {
        return ZazodHighlightingPrivate::get(hl)->itemDataAttributes.at(attribute)->name().section(QLatin1Char(':'), 1);
    }

    // Highlighted as a buffer does it, with a tab width of 4.
    QVector<HlTest::Line> highlighted(const QStringList &texts) const { return HlTest::highlightAll(hl, texts, 4); }

    Marks marksOf(const QVector<HlTest::Line> &lines) const
    {
        Marks result;
        for (const HlTest::Line &line : lines) {
            QByteArray m(line->length(), '.');
            for (const Zazod::TextLineData::Attribute &run : line->attributesList()) {
                const char mark = run.attributeValue >= 0 && run.attributeValue < marks.size()
                                      ? marks.at(run.attributeValue)
                                      : '.';
                for (int i = run.offset; i < run.offset + run.length && i < m.size(); ++i)
                    m[i] = mark;
            }
            result << m;
        }
        return result;
    }

    Marks marksOf(const QStringList &texts) const { return marksOf(highlighted(texts)); }

    // The runs of a line that are not normal text, as "text=attribute".
    QStringList pieces(const QString &text) const
    {
        const QVector<HlTest::Line> lines = highlighted({text});
        QStringList result;
        for (const Zazod::TextLineData::Attribute &run : lines.first()->attributesList()) {
            if (run.attributeValue == 0 || run.length == 0)
                continue;
            result << text.mid(run.offset, run.length) + QLatin1Char('=') + attributeName(run.attributeValue);
        }
        return result;
    }

    ZazodHighlighting *hl = nullptr;
    QByteArray marks;
};

// The lines of a UTF-8 text file split at "\n"; empty when it cannot be read.
inline QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Files below the folders whose names match the patterns, sorted.
inline QStringList filesBelow(const QStringList &folders, const QStringList &patterns, bool recursive = true)
{
    QStringList files;
    for (const QString &folder : folders) {
        QDirIterator it(folder, patterns, QDir::Files,
                        recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext())
            files << it.next();
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every n-th file, so that about count are left.
inline QStringList sample(const QStringList &files, int count)
{
    QStringList result;
    const int step = qMax(1, files.size() / qMax(1, count));
    for (int i = 0; i < files.size(); i += step)
        result << files.at(i);
    return result;
}

enum class Reference { Ran, Missing, Failed };

// Runs a reference program that reads paths from standard input, one a
// line, and writes "F <path>" followed by one line of marks per source
// line for each file it could read. The files go to a few processes at
// once, each with its share.
inline Reference referenceMarks(const QString &program, const QStringList &arguments, const QStringList &paths,
                                QHash<QString, Marks> &result)
{
    const int processCount = qBound(1, paths.size() / 25, 3);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 0; p < processCount; ++p) {
        QStringList share;
        for (int i = p; i < paths.size(); i += processCount)
            share << paths.at(i);
        processes.emplace_back(new QProcess);
        QProcess &process = *processes.back();
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForStarted())
            return Reference::Missing;
        process.write(share.join(QLatin1Char('\n')).toUtf8());
        process.closeWriteChannel();
    }
    QByteArray out;
    for (const std::unique_ptr<QProcess> &process : processes) {
        if (!process->waitForFinished(900000) || process->exitStatus() != QProcess::NormalExit
            || process->exitCode() != 0)
            return Reference::Failed;
        out += process->readAllStandardOutput();
    }
    Marks *current = nullptr;
    QList<QByteArray> rows = out.split('\n');
    // The split leaves one empty row after the final line end.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    for (const QByteArray &row : rows) {
        if (row.startsWith("F ")) {
            current = &result[QString::fromUtf8(row.mid(2))];
            continue;
        }
        if (current)
            *current << row;
    }
    return Reference::Ran;
}

// Character agreement between the definition and a reference, per class:
// of the characters that either side puts in the class, the share both do.
struct Agreement {
    // The classes compared, each its mark.
    explicit Agreement(const QByteArray &classes)
        : classes(classes)
        , both(classes.size(), 0)
        , either(classes.size(), 0)
    {
    }

    // Adds one line. The reference marks "x" where nothing is compared; a
    // mark in ignoredAs tells which of the definition's marks count as
    // that reference mark (for text the reference does not classify).
    bool add(const QByteArray &actual, const QByteArray &expected, const QHash<char, QByteArray> &ignoredAs = {})
    {
        bool differs = false;
        for (int i = 0; i < actual.size() && i < expected.size(); ++i) {
            char e = expected.at(i);
            char a = actual.at(i);
            if (e == 'x')
                continue;
            const auto ignored = ignoredAs.constFind(e);
            if (ignored != ignoredAs.constEnd()) {
                if (ignored->contains(a))
                    continue;
                e = '.';
            }
            differs = differs || a != e;
            for (int c = 0; c < classes.size(); ++c) {
                const char mark = classes.at(c);
                if (a == mark || e == mark) {
                    ++either[c];
                    both[c] += a == e;
                }
            }
        }
        return differs || actual.size() != expected.size();
    }

    double share(int c) const { return either.at(c) ? double(both.at(c)) / double(either.at(c)) : 1.0; }

    QString report() const
    {
        QStringList parts;
        for (int c = 0; c < classes.size(); ++c)
            parts << QStringLiteral("%1: %2% of %3")
                         .arg(QLatin1Char(classes.at(c)))
                         .arg(100.0 * share(c), 0, 'f', 3)
                         .arg(either.at(c));
        return parts.join(QLatin1String(", "));
    }

    QByteArray classes;
    QVector<qint64> both;
    QVector<qint64> either;
};
// A corpus highlighted and compared with a reference program's marks.
struct CorpusResult {
    Reference ran = Reference::Missing;
    int files = 0;
    qint64 lines = 0;
    Agreement agreement;
    // The first lines that differ, with both sides' marks.
    QStringList examples;
    explicit CorpusResult(const QByteArray &classes)
        : agreement(classes)
    {
    }
};

// A line's marks as compared: the definition's, or what a test makes of
// them (one mark for a whole line, say).
typedef std::function<QByteArray(const QString &text, const QByteArray &marks)> LineMarks;

inline CorpusResult compareCorpus(const Marker &marker, const QString &program, const QStringList &arguments,
                                  const QStringList &files, const QByteArray &classes,
                                  const QHash<char, QByteArray> &ignoredAs = {}, const LineMarks &lineMarks = {})
{
    CorpusResult result(classes);
    QHash<QString, Marks> reference;
    result.ran = referenceMarks(program, arguments, files, reference);
    if (result.ran != Reference::Ran)
        return result;
    for (const QString &path : files) {
        if (!reference.contains(path))
            continue;
        const QStringList texts = fileLines(path);
        const Marks expected = reference.value(path);
        Marks actual = marker.marksOf(texts);
        if (lineMarks) {
            for (int l = 0; l < actual.size(); ++l)
                actual[l] = lineMarks(texts.at(l), actual.at(l));
        }
        if (actual.size() != expected.size()) {
            result.examples.prepend(
                QStringLiteral("%1: %2 lines, the reference has %3").arg(path).arg(actual.size()).arg(expected.size()));
            result.ran = Reference::Failed;
            return result;
        }
        ++result.files;
        result.lines += texts.size();
        for (int l = 0; l < actual.size(); ++l) {
            if (result.agreement.add(actual.at(l), expected.at(l), ignoredAs) && result.examples.size() < 12)
                result.examples << QStringLiteral("%1:%2\n  %3\n  %4 definition\n  %5 reference")
                                       .arg(path)
                                       .arg(l + 1)
                                       .arg(texts.at(l), QString::fromLatin1(actual.at(l)),
                                            QString::fromLatin1(expected.at(l)));
        }
    }
    return result;
}

// Writes each source to a file of its own and asks the reference program
// for its marks: by source, the marks joined with "\n" (without the line
// after the final line end), empty for a source it refused.
inline Reference rowMarks(const QString &program, const QStringList &arguments, const QStringList &sources,
                          const QString &folder, const QString &suffix, QHash<QString, QString> &result)
{
    QStringList paths;
    for (int i = 0; i < sources.size(); ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("row%1%2").arg(i).arg(suffix));
        if (!VexaTest::writeFile(path, sources.at(i).toUtf8() + '\n'))
            return Reference::Failed;
        paths << path;
    }
    QHash<QString, Marks> marksByPath;
    const Reference ran = referenceMarks(program, arguments, paths, marksByPath);
    if (ran != Reference::Ran)
        return ran;
    for (int i = 0; i < paths.size(); ++i) {
        Marks m = marksByPath.value(paths.at(i));
        if (!m.isEmpty())
            m.removeLast();
        result.insert(sources.at(i), joined(m));
    }
    return Reference::Ran;
}
// The marks a reference program gives the rows of a table of cases, asked
// for all of them at once when the first row wants its own.
class RowReference
{
public:
    RowReference(const QString &program, const QStringList &arguments, const QString &suffix)
        : program(program)
        , arguments(arguments)
        , suffix(suffix)
    {
    }

    void add(const QString &source) { sources << source; }

    // How the program ran, and the marks of the source (empty for a
    // source it refused).
    Reference marks(const QString &source, QString &result)
    {
        if (!asked) {
            asked = true;
            ran = rowMarks(program, arguments, sources, folder.path(), suffix, bySource);
        }
        result = bySource.value(source);
        return ran;
    }

private:
    QString program;
    QStringList arguments;
    QString suffix;
    QStringList sources;
    QTemporaryDir folder;
    bool asked = false;
    Reference ran = Reference::Missing;
    QHash<QString, QString> bySource;
};

// The agreement of a corpus and its first differing lines, in the log.
inline void logCorpus(const CorpusResult &result)
{
    qInfo("%d files, %lld lines; agreement %s", result.files, result.lines, qPrintable(result.agreement.report()));
    if (!result.examples.isEmpty())
        qInfo("%s", qPrintable(QStringLiteral("first lines that differ:\n") + result.examples.join(QLatin1Char('\n'))));
}
}

#endif
