/*
 * Runs the printing functions against shell stubs and an in-memory printer, checking the exact
 * command lines, result codes and files left behind. Before each test a fresh directory gets a bin
 * and a log folder, and PATH is pointed at bin alone. installStubs() writes fake commands there,
 * which log their arguments for recordedArguments() and ran(), and STUB_STATUS and STUB_OUTPUT
 * steer how they end and what they write. TestPrinter answers setting queries from a hash that
 * tests fill directly. One test uses the real ps2pdf, when there is one.
 */
#include "fileprinter.h"

#include "vexatest.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Perusa;

namespace
{

// A print engine that keeps whatever it is told, so that every printer
// setting the option builders read can be given.
class RecordingPrintEngine : public QPrintEngine
{
public:
    // A test that sets nothing prints one copy on portrait A4 from the automatic paper source. The
    // four margins differ, so a mix-up of sides would show.
    RecordingPrintEngine()
    {
        properties[PPK_QPageLayout] = QVariant::fromValue(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                                      QMarginsF(10, 20, 30, 40.5), QPageLayout::Point));
        properties[PPK_CopyCount] = 1;
        properties[PPK_PaperSource] = int(QPrinter::Auto);
    }

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { properties[key] = value; }
    // A key that was not set yields an invalid QVariant, not an error.
    QVariant property(PrintEnginePropertyKey key) const override { return properties.value(key); }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    // The same non-zero answer serves for each metric, so a caller that divides by one does not
    // divide by zero.
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
    QPrinter::PrinterState printerState() const override { return state; }

    // The key is a plain int, so property numbers without a name in the Qt enum can be stored too.
    QHash<int, QVariant> properties;
    // Tests set this to Aborted or Error to imitate a broken printer.
    QPrinter::PrinterState state = QPrinter::Idle;
};

// QPrinter needs a paint engine beside the print engine. This one accepts calls and draws nothing,
// since these tests hand over finished files.
class NullPaintEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    Type type() const override { return User; }
};

// A printer whose settings all live in the recording engine.
class TestPrinter : public QPrinter
{
public:
    // setEngines() is protected in QPrinter, which is one reason for this subclass. QPrinter does
    // not take ownership of the engines, so they can be plain members.
    TestPrinter()
    {
        setEngines(&printEngine, &paintEngine);
        // This name is what the tests expect after -d for lp and after -P for lpr.
        printEngine.setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("printer"));
    }

    // Writes straight into the hash and skips QPrinter's own setters, so values that those might
    // change or refuse, such as duplex mode 9, reach the code under test as given.
    void set(QPrintEngine::PrintEnginePropertyKey key, const QVariant &value) { printEngine.properties[key] = value; }
    void setLayout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
    {
        set(QPrintEngine::PPK_QPageLayout,
            QVariant::fromValue(QPageLayout(QPageSize(size), orientation, QMarginsF(), QPageLayout::Point)));
    }
    // ExactMatch keeps a size close to a standard one from being turned into that standard size,
    // so the page stays a custom one.
    void setCustomMillimetres(const QSizeF &size, QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        set(QPrintEngine::PPK_QPageLayout,
            QVariant::fromValue(QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                            orientation, QMarginsF(), QPageLayout::Point)));
    }

    RecordingPrintEngine printEngine;
    NullPaintEngine paintEngine;
};

QString readFile(const QString &path)
{
    return QString::fromUtf8(VexaTest::readFile(path));
}

using VexaTest::writeFile;

}

// Qt Test runs init() and cleanup() around each test function and data row, so each row starts
// with its own directory, no stubs and default stub behaviour.
class FilePrinterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void failuresBeforeAnyCommand_data();
    void failuresBeforeAnyCommand();
    void printError_data();
    void printError();

    void printToFileSameSuffix_data();
    void printToFileSameSuffix();
    void printToFileConverts_data();
    void printToFileConverts();
    void failedConversionKeepsOldFile();
    void silentConverterKeepsOldFile_data();
    void silentConverterKeepsOldFile();
    void printedFilePermissions_data();
    void printedFilePermissions();
    void realPs2pdf();

    void lpArguments();
    void lprArguments();
    void jobNameCut_data();
    void jobNameCut();
    void debugLine();
    void failingCommandIsNoSuccess();

    void optionMedia_data();
    void optionMedia();
    void duplexAndOrder_data();
    void duplexAndOrder();
    void marginsAndProperties();
    void mediaPageSize_data();
    void mediaPageSize();
    void mediaPaperSource();
    void psPaperSize_data();
    void psPaperSize();

    void pageList_data();
    void pageList();
    void pageRange_data();
    void pageRange();
    void pageListToPageRange_data();
    void pageListToPageRange();
    void cupsProbes();

private:
    // Puts a recording stub of each command first on PATH (and nothing
    // else, unless keepPath); each exits with STUB_STATUS.
    void installStubs(const QStringList &commands, bool keepPath = false);
    QStringList recordedArguments(const QString &command) const;
    bool ran(const QString &command) const;

    // Held by pointer so that each row can get a new directory. Deleting it also removes the files
    // in it.
    QTemporaryDir *m_dir = nullptr;
    // The PATH found at start, put back by cleanup() and used where real commands are wanted.
    QByteArray m_path;
};

// This must happen before the first init(), which replaces PATH. Saving it there instead would
// store the path of a stub directory from the second row on.
void FilePrinterTest::initTestCase()
{
    m_path = qgetenv("PATH");
}

void FilePrinterTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QDir(m_dir->path()).mkdir(QStringLiteral("bin"));
    // The stubs write their logs by shell redirection, which does not create directories, so the
    // folder must exist before one runs.
    QDir(m_dir->path()).mkdir(QStringLiteral("log"));
    qputenv("STUB_LOG", QFile::encodeName(m_dir->filePath(QStringLiteral("log"))));
    qputenv("STUB_STATUS", "0");
    // With STUB_OUTPUT unset, the converter stubs write their normal output. A value left over
    // from an earlier row would silently change that.
    qunsetenv("STUB_OUTPUT");
    // An empty list still replaces PATH. From here on no print command or converter of the machine
    // can be found, and a test gets only what it installs.
    installStubs(QStringList());
}

// Runs after a failed check as well, so neither PATH nor the directory leaks into the next row.
// The STUB_ variables stay set, and init() gives them fresh values.
void FilePrinterTest::cleanup()
{
    qputenv("PATH", m_path);
    delete m_dir;
    m_dir = nullptr;
}

// Stubs from an earlier call stay in bin, so a second call in the same test adds to the first.
void FilePrinterTest::installStubs(const QStringList &commands, bool keepPath)
{
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    // Each script first empties its log, so the log holds the latest call alone and exists even
    // when there were no arguments. Only ps2pdf and pdf2ps write text to their second argument;
    // for lp that argument is the printer name, and writing to it would create a stray file.
    for (const QString &command : commands) {
        // Conversions write their output (the second argument) first, so
        // that a failing one leaves something half done behind.
        const QByteArray script =
            "#!/bin/sh\n"
            ": > \"$STUB_LOG/"
            + command.toUtf8()
            + "\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$STUB_LOG/"
            + command.toUtf8()
            + "\"; done\n"
              "case \"$STUB_OUTPUT\" in none) ;; empty) : > \"$2\";; *)\n"
              "case \"$0\" in */ps2pdf|*/pdf2ps) printf 'output of %s' \"$0\" > \"$2\";; esac;; esac\n"
              "exit \"$STUB_STATUS\"\n";
        const QString path = bin + QLatin1Char('/') + command;
        QVERIFY(writeFile(path, script));
        // Without the execute bit the script could not be started and would not count as an
        // available command.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The stubs need nothing but the shell's own commands.
    const QByteArray path = QFile::encodeName(bin) + (keepPath ? ":" + m_path : QByteArray());
    qputenv("PATH", path);
}

// The stub writes one argument per line. The last newline is cut first, as split() would otherwise
// add an empty argument at the end. An argument that itself contains a newline would come back as
// two.
QStringList FilePrinterTest::recordedArguments(const QString &command) const
{
    QString text = readFile(m_dir->filePath(QStringLiteral("log/") + command));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The log is created as the stub's first action, so this is true for a command that ran and
// failed, too.
bool FilePrinterTest::ran(const QString &command) const
{
    return QFile::exists(m_dir->filePath(QStringLiteral("log/") + command));
}

// Each row breaks one precondition, and each kind of failure has its own negative code. The stub
// for lp is present in all rows but the last, so a wrong check order would show up as a started
// command.
void FilePrinterTest::failuresBeforeAnyCommand_data()
{
    QTest::addColumn<QStringList>("stubs");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<bool>("missingFile");
    QTest::addColumn<int>("printerState");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty list") << QStringList{"lp"} << true << false << int(QPrinter::Idle) << -8;
    QTest::newRow("missing file") << QStringList{"lp"} << false << true << int(QPrinter::Idle) << -7;
    QTest::newRow("aborted printer") << QStringList{"lp"} << false << false << int(QPrinter::Aborted) << -6;
    // Error and aborted share the code -6.
    QTest::newRow("printer in error") << QStringList{"lp"} << false << false << int(QPrinter::Error) << -6;
    // Nothing is installed, so no print command is found on PATH.
    QTest::newRow("no print command") << QStringList() << false << false << int(QPrinter::Idle) << -9;
}

void FilePrinterTest::failuresBeforeAnyCommand()
{
    QFETCH(QStringList, stubs);
    QFETCH(bool, emptyList);
    QFETCH(bool, missingFile);
    QFETCH(int, printerState);
    QFETCH(int, expected);

    installStubs(stubs);
    const QString present = m_dir->filePath(QStringLiteral("doc.ps"));
    QVERIFY(writeFile(present, "%!PS\n"));
    QStringList files;
    if (!emptyList)
        files << present;
    // The good file stays in the list beside the missing one, so a single missing file must stop
    // the whole job.
    if (missingFile)
        files << m_dir->filePath(QStringLiteral("gone.ps"));

    TestPrinter printer;
    printer.printEngine.state = QPrinter::PrinterState(printerState);
    // The policy that hands deletion to the printer is chosen on purpose: it makes the check that
    // the input survives meaningful.
    QCOMPARE(FilePrinter::doPrintFiles(printer, files, FilePrinter::PrinterDeletesFile, FilePrinter::CallerSelectsPages,
                                       QString(), QPrinter::Portrait),
             expected);
    QVERIFY2(QFile::exists(present), "nothing deletes the input before a command runs");
    QVERIFY(!ran(QStringLiteral("lp")));
}

// Results of 0 mean success, negative ones are failures found by the printing code itself, and
// positive ones are exit statuses of the command. Negative values without a meaning of their own,
// such as -3 or -100, map to the general code 1.
void FilePrinterTest::printError_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("code");

    QTest::newRow("success") << 0 << 0;
    QTest::newRow("crash") << -1 << 4;
    QTest::newRow("no start") << -2 << 5;
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("-4") << -4 << 1;
    QTest::newRow("print to file") << -5 << 6;
    QTest::newRow("printer state") << -6 << 7;
    QTest::newRow("missing file") << -7 << 8;
    QTest::newRow("no file") << -8 << 9;
    QTest::newRow("no binary") << -9 << 10;
    QTest::newRow("-10") << -10 << 1;
    QTest::newRow("-100") << -100 << 1;
    // The exit status itself is not kept: 1 and 7 both become 12.
    QTest::newRow("failed with 1") << 1 << 12;
    QTest::newRow("failed with 7") << 7 << 12;
}

void FilePrinterTest::printError()
{
    QFETCH(int, result);
    QFETCH(int, code);
    QCOMPARE(int(FilePrinter::printError(result)), code);
}

// Input and output are both PDF, so no conversion is needed. The policy decides between moving the
// input and copying it, and an old output file is replaced either way.
void FilePrinterTest::printToFileSameSuffix_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("outputExisted");
    QTest::addColumn<bool>("inputRemains");

    QTest::newRow("printer deletes: moved") << int(FilePrinter::PrinterDeletesFile) << false << false;
    QTest::newRow("caller deletes: copied") << int(FilePrinter::CallerDeletesFile) << false << true;
    QTest::newRow("moved over an old file") << int(FilePrinter::PrinterDeletesFile) << true << false;
    QTest::newRow("copied over an old file") << int(FilePrinter::CallerDeletesFile) << true << true;
}

// No stub is installed here, so a result of 0 also shows that no external command was needed.
void FilePrinterTest::printToFileSameSuffix()
{
    QFETCH(int, policy);
    QFETCH(bool, outputExisted);
    QFETCH(bool, inputRemains);

    const QString input = m_dir->filePath(QStringLiteral("in.pdf"));
    const QString output = m_dir->filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeFile(input, "new pdf"));
    if (outputExisted)
        QVERIFY(writeFile(output, "old pdf"));

    QPrinter printer;
    printer.setOutputFileName(output);
    QCOMPARE(FilePrinter::printFile(printer, input, QPrinter::Portrait, FilePrinter::FileDeletePolicy(policy)), 0);
    QCOMPARE(readFile(output), QStringLiteral("new pdf"));
    QCOMPARE(QFile::exists(input), inputRemains);
    // bin and log are directories and do not count. That leaves the output, plus the input if it
    // was copied; hidden files are included so that a leftover temporary file fails the test.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), inputRemains ? 2 : 1);
}

// The converter follows from the two suffixes: .ps to .pdf takes ps2pdf, .pdf to .ps takes pdf2ps.
// An empty converter column means that none may run, and the result is then -5.
void FilePrinterTest::printToFileConverts_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("stubs");
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("converter");
    QTest::addColumn<bool>("inputRemains");

    const int printer = FilePrinter::PrinterDeletesFile;
    const int caller = FilePrinter::CallerDeletesFile;
    QTest::newRow("ps to pdf") << "in.ps" << "out.pdf" << QStringList{"ps2pdf", "pdf2ps"} << caller << 0 << "ps2pdf"
                               << true;
    QTest::newRow("ps to pdf, printer deletes")
        << "in.ps" << "out.pdf" << QStringList{"ps2pdf"} << printer << 0 << "ps2pdf" << false;
    QTest::newRow("pdf to ps") << "in.pdf" << "out.ps" << QStringList{"ps2pdf", "pdf2ps"} << caller << 0 << "pdf2ps"
                               << true;
    QTest::newRow("no ps2pdf") << "in.ps" << "out.pdf" << QStringList{"pdf2ps"} << caller << -5 << "" << true;
    // The input is deleted under this policy even though nothing was printed.
    QTest::newRow("no ps2pdf, printer deletes")
        << "in.ps" << "out.pdf" << QStringList() << printer << -5 << "" << false;
    // The suffix comparison is case-sensitive, so PS is not taken for PostScript even though the
    // converter is there.
    QTest::newRow("upper-case PS") << "in.PS" << "out.pdf" << QStringList{"ps2pdf"} << caller << -5 << "" << true;
    QTest::newRow("text to pdf") << "in.txt" << "out.pdf" << QStringList{"ps2pdf"} << caller << -5 << "" << true;
}

void FilePrinterTest::printToFileConverts()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QStringList, stubs);
    QFETCH(int, policy);
    QFETCH(int, expected);
    QFETCH(QString, converter);
    QFETCH(bool, inputRemains);

    installStubs(stubs);
    const QString inputPath = m_dir->filePath(input);
    const QString outputPath = m_dir->filePath(output);
    QVERIFY(writeFile(inputPath, "document"));

    QPrinter printer;
    printer.setOutputFileName(outputPath);
    QCOMPARE(FilePrinter::printFile(printer, inputPath, QPrinter::Portrait, FilePrinter::FileDeletePolicy(policy)),
             expected);
    QCOMPARE(QFile::exists(inputPath), inputRemains);
    // Where both converters are installed, this also checks that the wrong one was left alone.
    // With an empty converter name no stub may have run.
    for (const QString &stub : qAsConst(stubs))
        QCOMPARE(ran(stub), stub == converter);
    if (converter.isEmpty()) {
        QVERIFY(!QFile::exists(outputPath));
    } else {
        // value(0) gives an empty string if nothing was recorded, so the comparison fails cleanly
        // where at(0) would assert.
        QCOMPARE(recordedArguments(converter).value(0), inputPath);
        // The stub writes this text to its second argument. Finding it under the output name shows
        // that the converted data arrived there, and not a copy of the input.
        const QString converted = readFile(outputPath);
        QVERIFY2(converted.startsWith(QStringLiteral("output of")), qPrintable(converted));
    }
    // No partial file is left beside the output.
    const QStringList hidden = QDir(m_dir->path())
                                   .entryList(QStringList(QStringLiteral(".out-*")), QDir::Files | QDir::Hidden);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char(' '))));
}

// The stub writes its output before it exits with 1. The old file can survive only if the
// converter works on another name and the result replaces the old file after success.
void FilePrinterTest::failedConversionKeepsOldFile()
{
    installStubs(QStringList{"ps2pdf"});
    qputenv("STUB_STATUS", "1");
    const QString input = m_dir->filePath(QStringLiteral("in.ps"));
    const QString output = m_dir->filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeFile(input, "%!PS"));
    QVERIFY(writeFile(output, "the user's old file"));

    QPrinter printer;
    printer.setOutputFileName(output);
    const int result = FilePrinter::printFile(printer, input, QPrinter::Portrait, FilePrinter::CallerDeletesFile);
    // The converter's exit status is passed through as the result, which printError() then maps to
    // a failed printing process.
    QCOMPARE(result, 1);
    QCOMPARE(int(FilePrinter::printError(result)), int(Generator::PrintingProcessFailedPrintError));
    QVERIFY(ran(QStringLiteral("ps2pdf")));
    QCOMPARE(readFile(output), QStringLiteral("the user's old file"));
    // The input and the old output remain, so the half-written file has been removed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A converter that exits 0 without writing its output has not printed.
void FilePrinterTest::silentConverterKeepsOldFile_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Goes into STUB_OUTPUT: "none" leaves no output file at all, "empty" creates one of zero
    // bytes. Both must be treated alike.
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("ps2pdf writes nothing") << "ps2pdf" << "in.ps" << "out.pdf" << QByteArray("none");
    QTest::newRow("ps2pdf writes an empty file") << "ps2pdf" << "in.ps" << "out.pdf" << QByteArray("empty");
    QTest::newRow("pdf2ps writes nothing") << "pdf2ps" << "in.pdf" << "out.ps" << QByteArray("none");
    QTest::newRow("pdf2ps writes an empty file") << "pdf2ps" << "in.pdf" << "out.ps" << QByteArray("empty");
}

void FilePrinterTest::silentConverterKeepsOldFile()
{
    QFETCH(QString, converter);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QByteArray, written);

    installStubs(QStringList{converter});
    qputenv("STUB_OUTPUT", written);
    const QString inputPath = m_dir->filePath(input);
    const QString outputPath = m_dir->filePath(output);
    QVERIFY(writeFile(inputPath, "document"));
    QVERIFY(writeFile(outputPath, "the user's old file"));

    QPrinter printer;
    printer.setOutputFileName(outputPath);
    const int result = FilePrinter::printFile(printer, inputPath, QPrinter::Portrait, FilePrinter::CallerDeletesFile);
    // This rules out a missing converter as the cause of the -5 checked next. The stub did run and
    // exited with 0, so the failure must come from looking at its output.
    QVERIFY(ran(converter));
    QCOMPARE(result, -5);
    QCOMPARE(int(FilePrinter::printError(result)), int(Generator::PrintToFilePrintError));
    QCOMPARE(readFile(outputPath), QStringLiteral("the user's old file"));
    // Nothing but the input and the old file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A printed file gets the permissions of any new file of the user's, not
// those of the private name it was written under.
void FilePrinterTest::printedFilePermissions_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    const int printer = FilePrinter::PrinterDeletesFile;
    const int caller = FilePrinter::CallerDeletesFile;
    // The expected mode is 0666 with the umask bits taken away: 022 gives 0644, 027 gives 0640 and
    // 077 gives 0600.
    QTest::newRow("moved, umask 022") << "in.pdf" << "out.pdf" << printer << 022 << 0644;
    QTest::newRow("copied, umask 022") << "in.pdf" << "out.pdf" << caller << 022 << 0644;
    QTest::newRow("converted, umask 022") << "in.ps" << "out.pdf" << caller << 022 << 0644;
    QTest::newRow("converted, umask 027") << "in.ps" << "out.pdf" << caller << 027 << 0640;
    QTest::newRow("copied, umask 002") << "in.pdf" << "out.pdf" << caller << 002 << 0664;
    QTest::newRow("moved, umask 077") << "in.pdf" << "out.pdf" << printer << 077 << 0600;
}

void FilePrinterTest::printedFilePermissions()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, policy);
    QFETCH(int, mask);
    QFETCH(int, mode);

    // Only the rows from .ps to .pdf use the stub. The others move or copy the file themselves.
    installStubs(QStringList{"ps2pdf"});
    const QString inputPath = m_dir->filePath(input);
    const QString outputPath = m_dir->filePath(output);
    QVERIFY(writeFile(inputPath, "document"));
    // The back-end's own file is private.
    QVERIFY2(::chmod(QFile::encodeName(inputPath).constData(), 0600) == 0, qPrintable(qt_error_string()));

    QPrinter printer;
    printer.setOutputFileName(outputPath);
    // The umask belongs to the whole process, and child processes inherit it. It is changed just
    // around the print call and restored before the first check, because a failing check returns
    // at once and would leave it changed for later tests.
    const mode_t old = ::umask(mode_t(mask));
    const int result = FilePrinter::printFile(printer, inputPath, QPrinter::Portrait,
                                              FilePrinter::FileDeletePolicy(policy));
    ::umask(old);
    QCOMPARE(result, 0);
    struct stat status;
    QVERIFY2(::stat(QFile::encodeName(outputPath).constData(), &status) == 0, qPrintable(qt_error_string()));
    // The mask drops the file type bits from st_mode. Comparing octal strings makes a failure
    // readable, for example 600 against 644 and not 384 against 420.
    QCOMPARE(QString::number(status.st_mode & 07777, 8), QString::number(mode, 8));
}

void FilePrinterTest::realPs2pdf()
{
    // init() left an empty stub directory on PATH, so the real one must be put back before ps2pdf
    // can be looked up.
    qputenv("PATH", m_path);
    if (!FilePrinter::ps2pdfAvailable())
        QSKIP("ps2pdf is not installed");

    // Two pages, written by hand.
    const QByteArray ps = "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
                          "%%Page: 1 1\n/Helvetica findfont 24 scalefont setfont 72 700 moveto (one) show showpage\n"
                          "%%Page: 2 2\n/Helvetica findfont 24 scalefont setfont 72 700 moveto (two) show showpage\n"
                          "%%EOF\n";
    const QString input = m_dir->filePath(QStringLiteral("in.ps"));
    const QString output = m_dir->filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeFile(input, ps));

    QPrinter printer;
    printer.setOutputFileName(output);
    QCOMPARE(FilePrinter::printFile(printer, input, QPrinter::Portrait, FilePrinter::PrinterDeletesFile), 0);
    // The conversion succeeded, and the policy lets the printer side delete the input.
    QVERIFY(!QFile::exists(input));
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A PDF file begins with this marker. On failure the first 16 bytes are shown in hex, since
    // they may not be printable.
    QVERIFY2(bytes.startsWith("%PDF-"), bytes.left(16).toHex().constData());
    // The page tree of a PDF states its number of pages as Count, so this shows that both pages
    // were converted.
    QVERIFY2(bytes.contains("/Count 2"), "the PDF has both pages");
}

void FilePrinterTest::lpArguments()
{
    installStubs(QStringList{"lp"});
    const QString file = m_dir->filePath(QStringLiteral("doc.ps"));
    QVERIFY(writeFile(file, "%!PS"));

    TestPrinter printer;
    printer.set(QPrintEngine::PPK_DocumentName, QStringLiteral("name"));
    // For a selection, the page list given to printFile() goes to lp unchanged after -P.
    printer.setPrintRange(QPrinter::Selection);
    QCOMPARE(FilePrinter::printFile(printer, file, QPrinter::Portrait, FilePrinter::PrinterDeletesFile,
                                    FilePrinter::PrinterSelectsPages, QStringLiteral("2,4")),
             0);
    // The order is fixed: destination, copies, title, pages, then the files. The -- ends the
    // options, so a file name that starts with a dash is not read as one.
    QCOMPARE(recordedArguments(QStringLiteral("lp")),
             (QStringList{"-d", "printer", "-n", "1", "-t", "name", "-P", "2,4", "--", file}));
    QVERIFY2(QFile::exists(file), "lp is never asked to remove the file");
}

// With both commands installed, lpr is preferred. It also writes its options differently: -P names
// the printer, -# the copies and -J the job, and -r tells lpr to remove the files after printing.
void FilePrinterTest::lprArguments()
{
    installStubs(QStringList{"lpr", "lp"});
    const QString first = m_dir->filePath(QStringLiteral("a.ps"));
    const QString second = m_dir->filePath(QStringLiteral("b.ps"));
    QVERIFY(writeFile(first, "%!PS"));
    QVERIFY(writeFile(second, "%!PS"));

    TestPrinter printer;
    printer.set(QPrintEngine::PPK_CopyCount, 2);
    printer.set(QPrintEngine::PPK_DocumentName, QStringLiteral("name"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 5);
    QCOMPARE(FilePrinter::doPrintFiles(printer, QStringList{first, second}, FilePrinter::PrinterDeletesFile,
                                       FilePrinter::PrinterSelectsPages, QString(), QPrinter::Portrait),
             0);
    QVERIFY(!ran(QStringLiteral("lp")));
    // The range 2 to 5 set above does not appear here, and there is no -- before the files as
    // there is for lp.
    QCOMPARE(recordedArguments(QStringLiteral("lpr")),
             (QStringList{"-P", "printer", "-#2", "-J", "name", "-r", first, second}));

    // The page range reaches lpr only as a CUPS option.
    QCOMPARE(FilePrinter::pages(printer, FilePrinter::PrinterSelectsPages, QString(), true, QStringLiteral("lpr")),
             (QStringList{"-o", "page-ranges=2-5"}));
    // Without CUPS options the range goes to lp after -P, the same flag that lpr uses for the
    // printer name.
    QCOMPARE(FilePrinter::pages(printer, FilePrinter::PrinterSelectsPages, QString(), false, QStringLiteral("lp")),
             (QStringList{"-P", "2-5"}));
    // When the caller has already picked the pages, the range must not be applied a second time,
    // so no argument is built.
    QCOMPARE(FilePrinter::pages(printer, FilePrinter::CallerSelectsPages, QString(), false, QStringLiteral("lp")),
             QStringList());
    // A command that is neither lp nor lpr gets no destination arguments.
    QCOMPARE(FilePrinter::destination(printer, QStringLiteral("cat")), QStringList());
}

// The limit for lpr counts bytes of the encoded name, not characters, and a character that does
// not fit completely is left out. Plain ASCII has one byte per character, so 300 letters become
// 255.
void FilePrinterTest::jobNameCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    const QString ascii(300, QLatin1Char('x'));
    QTest::newRow("lpr cuts at 255") << ascii << "lpr" << ascii.left(255);
    QTest::newRow("lpr-cups cuts at 255") << ascii << "lpr-cups" << ascii.left(255);
    QTest::newRow("lp keeps it whole") << ascii << "lp" << ascii;
    // 254 ASCII bytes and a two-byte letter: byte 255 would split it.
    const QString split = QString(254, QLatin1Char('x')) + QString::fromUtf8("\xc3\xa9") + QStringLiteral("tail");
    QTest::newRow("no half character") << split << "lpr" << QString(254, QLatin1Char('x'));
    // 85 three-byte characters are exactly 255 bytes.
    const QString euros = QString(90, QChar(0x20AC));
    QTest::newRow("whole characters to 255") << euros << "lpr" << QString(85, QChar(0x20AC));
}

void FilePrinterTest::jobNameCut()
{
    QFETCH(QString, name);
    QFETCH(QString, command);
    QFETCH(QString, expected);

    TestPrinter printer;
    printer.set(QPrintEngine::PPK_DocumentName, name);
    const QStringList arguments = FilePrinter::jobname(printer, command);
    QCOMPARE(arguments.size(), 2);
    QCOMPARE(arguments.at(1), expected);
    // Cutting inside a multi-byte character would leave an incomplete sequence, which decodes to
    // the replacement character.
    QVERIFY2(!arguments.at(1).contains(QChar(QChar::ReplacementCharacter)), qPrintable(arguments.at(1)));
}

// The logged line must show the complete command, from lp to the file name, and the pattern is
// anchored at both ends.
void FilePrinterTest::debugLine()
{
    installStubs(QStringList{"lp"});
    const QString file = m_dir->filePath(QStringLiteral("doc.ps"));
    QVERIFY(writeFile(file, "%!PS"));
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    // The expected message must be announced before the call that logs it. Qt Test fails the test
    // if it does not arrive.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral(
                             "^Executing \"lp\" with arguments \\(\"-d\", \"printer\".*\"--\", \".*doc.ps\"\\)$")));
    TestPrinter printer;
    QCOMPARE(FilePrinter::printFile(printer, file, QPrinter::Portrait), 0);
    // Filter rules are global, so they are cleared again to keep later tests free of this debug
    // output.
    QLoggingCategory::setFilterRules(QString());
}

// The command starts without trouble but exits with 1. That status must come back as the result,
// so that a caller does not take a rejected job for a printed one.
void FilePrinterTest::failingCommandIsNoSuccess()
{
    installStubs(QStringList{"lp"});
    qputenv("STUB_STATUS", "1");
    const QString file = m_dir->filePath(QStringLiteral("doc.ps"));
    QVERIFY(writeFile(file, "%!PS"));
    TestPrinter printer;
    const int result = FilePrinter::printFile(printer, file, QPrinter::Portrait);
    QCOMPARE(result, 1);
    QCOMPARE(FilePrinter::printError(result), Generator::PrintingProcessFailedPrintError);
}

// Size and source share one media option, separated by a comma. A10 and Auto serve as the values
// without a name, and when both lack one the option is left out entirely.
void FilePrinterTest::optionMedia_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("paperSource");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("size and source") << int(QPageSize::A4) << int(QPrinter::Tractor)
                                     << QStringList{"-o", "media=A4,Tractor"};
    QTest::newRow("size alone") << int(QPageSize::Letter) << int(QPrinter::Auto) << QStringList{"-o", "media=Letter"};
    QTest::newRow("source alone") << int(QPageSize::A10) << int(QPrinter::Manual) << QStringList{"-o", "media=Manual"};
    QTest::newRow("neither") << int(QPageSize::A10) << int(QPrinter::Auto) << QStringList();
}

void FilePrinterTest::optionMedia()
{
    QFETCH(int, pageSize);
    QFETCH(int, paperSource);
    QFETCH(QStringList, expected);

    TestPrinter printer;
    printer.setLayout(QPageSize::PageSizeId(pageSize), QPageLayout::Portrait);
    printer.set(QPrintEngine::PPK_PaperSource, paperSource);
    QCOMPARE(FilePrinter::optionMedia(printer), expected);
}

// Orientation 0 is portrait and 1 is landscape, as in QPageLayout. The expected lists follow the
// order in which the test joins the four option builders.
void FilePrinterTest::duplexAndOrder_data()
{
    QTest::addColumn<int>("duplex");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pageOrder");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one-sided") << int(QPrinter::DuplexNone) << 0 << int(QPrinter::FirstPageFirst) << true
                               << QStringList{"-o", "portrait",           "-o", "sides=one-sided",
                                              "-o", "outputorder=normal", "-o", "Collate=True"};
    // Automatic duplex follows the paper orientation: portrait turns over the long edge, landscape
    // over the short edge in the next row.
    QTest::newRow("auto, portrait") << int(QPrinter::DuplexAuto) << 0 << int(QPrinter::LastPageFirst) << false
                                    << QStringList{"-o", "portrait",
                                                   "-o", "sides=two-sided-long-edge",
                                                   "-o", "outputorder=reverse",
                                                   "-o", "Collate=False"};
    QTest::newRow("auto, landscape") << int(QPrinter::DuplexAuto) << 1 << int(QPrinter::FirstPageFirst) << true
                                     << QStringList{"-o", "landscape",          "-o", "sides=two-sided-short-edge",
                                                    "-o", "outputorder=normal", "-o", "Collate=True"};
    // An explicit choice wins over the orientation, so landscape still turns over the long edge.
    QTest::newRow("long side") << int(QPrinter::DuplexLongSide) << 1 << int(QPrinter::FirstPageFirst) << true
                               << QStringList{"-o", "landscape",          "-o", "sides=two-sided-long-edge",
                                              "-o", "outputorder=normal", "-o", "Collate=True"};
    QTest::newRow("short side") << int(QPrinter::DuplexShortSide) << 0 << int(QPrinter::FirstPageFirst) << true
                                << QStringList{"-o", "portrait",           "-o", "sides=two-sided-short-edge",
                                               "-o", "outputorder=normal", "-o", "Collate=True"};
    // The value 9 matches no duplex mode, so the sides option is left out and the other options
    // are not affected.
    QTest::newRow("unknown duplex") << 9 << 0 << int(QPrinter::FirstPageFirst) << true
                                    << QStringList{"-o", "portrait", "-o", "outputorder=normal", "-o", "Collate=True"};
}

void FilePrinterTest::duplexAndOrder()
{
    QFETCH(int, duplex);
    QFETCH(int, orientation);
    QFETCH(int, pageOrder);
    QFETCH(bool, collate);
    QFETCH(QStringList, expected);

    TestPrinter printer;
    printer.setLayout(QPageSize::A4, QPageLayout::Orientation(orientation));
    printer.set(QPrintEngine::PPK_Duplex, duplex);
    printer.set(QPrintEngine::PPK_PageOrder, pageOrder);
    printer.set(QPrintEngine::PPK_CollateCopies, collate);
    // The document is laid out portrait.
    const QStringList options = FilePrinter::optionOrientation(printer, QPrinter::Portrait)
                                + FilePrinter::optionDoubleSidedPrinting(printer)
                                + FilePrinter::optionPageOrder(printer) + FilePrinter::optionCollateCopies(printer);
    QCOMPARE(options, expected);
}

void FilePrinterTest::marginsAndProperties()
{
    TestPrinter printer;
    // The list order is left, top, right, bottom. Whole numbers are written without decimals,
    // while 40.5 keeps its fraction.
    printer.set(QPrintEngine::PPK_PageMargins, QVariantList{10, 20, 30, 40.5});
    QCOMPARE(FilePrinter::optionPageMargins(printer),
             (QStringList{"-o", "page-left=10", "-o", "page-top=20", "-o", "page-right=30", "-o", "page-bottom=40.5",
                          "-o", "fit-to-page"}));
    // Without margins the fit-to-page option goes away as well, leaving no arguments at all.
    printer.set(QPrintEngine::PPK_PageMargins, QVariant());
    QCOMPARE(FilePrinter::optionPageMargins(printer), QStringList());

    QCOMPARE(FilePrinter::optionCupsProperties(printer), QStringList());
    // The list under this key is read as pairs of name and value. A pair with an empty value
    // becomes the bare name, so "landscape" gets no equals sign.
    printer.set(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                QStringList{"number-up", "2", "landscape", "", "job-priority", "90"});
    QCOMPARE(FilePrinter::optionCupsProperties(printer),
             (QStringList{"-o", "number-up=2", "-o", "landscape", "-o", "job-priority=90"}));

    // The whole set in its order: media first, the CUPS properties last.
    const QStringList all = FilePrinter::cupsOptions(printer, QPrinter::Portrait);
    QCOMPARE(all.mid(0, 2), (QStringList{"-o", "media=A4"}));
    // The list still holds the three pairs stored above, so the last pair, job-priority, must
    // close the whole set.
    QCOMPARE(all.mid(all.size() - 2), (QStringList{"-o", "job-priority=90"}));
}

// The position in the list is used as the page size number, so the names must stay in the order of
// the Qt enum. An inserted or moved name would shift the rows after it.
void FilePrinterTest::mediaPageSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("name");

    const QStringList names = {"A4",  "B5",     "Letter", "Legal", "Executive", "A0",     "A1", "A2",
                               "A3",  "A5",     "A6",     "A7",    "A8",        "A9",     "B0", "B1",
                               "B10", "B2",     "B3",     "B4",    "B6",        "B7",     "B8", "B9",
                               "C5",  "Comm10", "DL",     "Folio", "Ledger",    "Tabloid"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names.at(i))) << i << names.at(i);
    // A10 is a valid Qt size, but one that has no media name here, so the result is empty.
    QTest::newRow("beyond the table") << int(QPageSize::A10) << QString();
}

void FilePrinterTest::mediaPageSize()
{
    QFETCH(int, size);
    QFETCH(QString, name);

    TestPrinter printer;
    printer.setLayout(QPageSize::PageSizeId(size), QPageLayout::Portrait);
    QCOMPARE(FilePrinter::mediaPageSize(printer), name);
}

// The index is again the enum value. Position 6 is the automatic source, whose name is empty, so
// that no source is requested from the printer.
void FilePrinterTest::mediaPaperSource()
{
    const QStringList names = {"OnlyOne",        "Lower",    "Middle",     "Manual",       "Envelope",
                               "EnvelopeManual", "",         "Tractor",    "SmallFormat",  "LargeFormat",
                               "LargeCapacity",  "Cassette", "FormSource", "MaxPageSource"};
    TestPrinter printer;
    for (int i = 0; i < names.size(); ++i) {
        printer.set(QPrintEngine::PPK_PaperSource, i);
        QCOMPARE(FilePrinter::mediaPaperSource(printer), names.at(i));
    }
    // The table covers 0 to 13, so 14 is the first value past its end and must give an empty name.
    printer.set(QPrintEngine::PPK_PaperSource, 14);
    QCOMPARE(FilePrinter::mediaPaperSource(printer), QString());

    // A custom size names its height first.
    printer.setCustomMillimetres(QSizeF(100, 150));
    // The size was given as 100 wide and 150 high, and the name turns this round to 150x100.
    QCOMPARE(FilePrinter::mediaPageSize(printer), QStringLiteral("Custom.150x100mm"));
}

// Sizes are in points, 72 to the inch, so A4 is 595 by 842. Landscape swaps the two numbers.
void FilePrinterTest::psPaperSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("A4") << int(QPageSize::A4) << 0 << QSize(595, 842);
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << 1 << QSize(842, 595);
    QTest::newRow("B10") << int(QPageSize::B10) << 0 << QSize(88, 125);
    QTest::newRow("Comm10E") << int(QPageSize::Comm10E) << 0 << QSize(297, 684);
    // Ledger is wider than high even in portrait, so its landscape form is the upright one.
    QTest::newRow("Ledger") << int(QPageSize::Ledger) << 0 << QSize(1224, 792);
    QTest::newRow("Ledger landscape") << int(QPageSize::Ledger) << 1 << QSize(792, 1224);
    QTest::newRow("Tabloid") << int(QPageSize::Tabloid) << 0 << QSize(792, 1224);
    // A size without an entry gives (-1, -1), which is an invalid QSize, and not a guess at the
    // dimensions.
    QTest::newRow("not in the table") << int(QPageSize::A10) << 0 << QSize(-1, -1);
}

void FilePrinterTest::psPaperSize()
{
    QFETCH(int, size);
    QFETCH(int, orientation);
    QFETCH(QSize, expected);

    TestPrinter printer;
    printer.setLayout(QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation));
    QCOMPARE(FilePrinter::psPaperSize(printer), expected);

    // Custom sizes come from millimetres, truncated, never swapped.
    printer.setCustomMillimetres(QSizeF(100, 150), QPageLayout::Landscape);
    // 100 mm are 283.46 points and 150 mm are 425.2, and both lose their fraction. The page is set
    // to landscape, yet the width stays first, unlike the table sizes.
    QCOMPARE(FilePrinter::psPaperSize(printer), QSize(283, 425));
}

void FilePrinterTest::pageList_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("all pages") << int(QPrinter::AllPages) << QList<int>{1, 2, 3, 4, 5};
    // The selection comes back in the caller's order. It is neither sorted nor limited to the from
    // and to pages.
    QTest::newRow("selection") << int(QPrinter::Selection) << QList<int>{4, 2};
    QTest::newRow("page range") << int(QPrinter::PageRange) << QList<int>{2, 3};
    QTest::newRow("current page") << int(QPrinter::CurrentPage) << QList<int>{3};
}

void FilePrinterTest::pageList()
{
    QFETCH(int, range);
    QFETCH(QList<int>, expected);

    TestPrinter printer;
    printer.setPrintRange(QPrinter::PrintRange(range));
    printer.setFromTo(2, 3);
    // The arguments after the printer are the last page, the current page and the selected pages.
    // The from and to values 2 and 3 matter only in the page range row.
    QCOMPARE(FilePrinter::pageList(printer, 5, 3, QList<int>{4, 2}), expected);
}

void FilePrinterTest::pageRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all pages") << int(QPrinter::AllPages) << "1-9";
    // The selected pages 2, 4 and 5 are shortened, with neighbours joined into a run.
    QTest::newRow("selection") << int(QPrinter::Selection) << "2,4-5";
    QTest::newRow("page range") << int(QPrinter::PageRange) << "3-6";
    // Here the current page is not singled out: the text covers the whole document, whereas
    // pageList() returns just that page.
    QTest::newRow("current page gives all") << int(QPrinter::CurrentPage) << "1-9";
}

void FilePrinterTest::pageRange()
{
    QFETCH(int, range);
    QFETCH(QString, expected);

    TestPrinter printer;
    printer.setPrintRange(QPrinter::PrintRange(range));
    printer.setFromTo(3, 6);
    QCOMPARE(FilePrinter::pageRange(printer, 9, QList<int>{2, 4, 5}), expected);
}

// A run grows only while the next page is exactly one higher. Pages are not sorted first, so 5, 4,
// 3 stay single, and 3, 4, 1, 2 gives two runs in the order given.
void FilePrinterTest::pageListToPageRange_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("expected");

    QTest::newRow("runs") << QList<int>{1, 2, 3, 5, 8, 9} << "1-3,5,8-9";
    QTest::newRow("empty") << QList<int>() << "";
    QTest::newRow("one page") << QList<int>{7} << "7";
    QTest::newRow("descending") << QList<int>{5, 4, 3} << "5,4,3";
    QTest::newRow("unsorted") << QList<int>{3, 4, 1, 2} << "3-4,1-2";
}

void FilePrinterTest::pageListToPageRange()
{
    QFETCH(QList<int>, pages);
    QFETCH(QString, expected);
    QCOMPARE(FilePrinter::pageListToPageRange(pages), expected);
}

void FilePrinterTest::cupsProbes()
{
    // PATH holds only the empty stub directory, so the answer does not depend on whether the
    // machine has CUPS.
    QVERIFY(!FilePrinter::cupsAvailable());
    const bool anyConfig = QFile::exists("/etc/cups/cupsd.conf") || QFile::exists("/usr/etc/cups/cupsd.conf")
                           || QFile::exists("/usr/local/etc/cups/cupsd.conf")
                           || QFile::exists("/opt/etc/cups/cupsd.conf")
                           || QFile::exists("/opt/local/etc/cups/cupsd.conf");
    // This probe looks at fixed places in the file system, which the test cannot redirect. The
    // expected value is therefore worked out from the machine itself.
    QCOMPARE(FilePrinter::detectCupsConfig(), anyConfig);

    // The service probe connects to port 631 on the loopback address.
    QTcpServer server;
    // Ports below 1024 often need special rights, and a running CUPS already occupies this one.
    // Either case skips the test and does not fail it.
    if (!server.listen(QHostAddress(QHostAddress::LocalHost), 631))
        QSKIP("port 631 is taken or may not be opened here");
    // Listening is enough. The system completes the connection before the server accepts it, so no
    // event loop has to run here.
    QVERIFY(FilePrinter::detectCupsService());
    server.close();
    // With the listener closed the connection is refused, so the probe must ask again and may not
    // remember its earlier answer.
    QVERIFY(!FilePrinter::detectCupsService());
}

// QPrinter needs a GUI application object, so this test cannot use the variant without one.
QTEST_MAIN(FilePrinterTest)
#include "fileprintertest.moc"
