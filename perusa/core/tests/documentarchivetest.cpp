/*
 * Saves fixture documents as zip archives, opens archives again, and checks that damaged,
 * oversized or ambiguous ones are refused with the right warning and nothing left behind. Qt Test
 * calls init() before and cleanup() after each test row, so a row gets a new Document and dialog
 * responder, while m_dir and the files in it last for the whole run. Archives to open come from
 * saveDocumentArchive(), from the Python tool for contents that function would not write, or from
 * writeZipBomb() for members with a false size or a repeated name. Leftovers are found by listing
 * the temporary folder before and after, which works because main() gives the process a folder of
 * its own first.
 */
#include "annotations.h"
#include "document.h"
#include "coretestaccess.h"
#include "fixturehost.h"
#include "messagecapture.h"
#include "page.h"
#include "vdialogresponder.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"
#include "vtemporaryfile.h"
#include "vexatest.h"
#include "vzip.h"
#include "watchedfifo.h"
#include "zipbomb.h"

#include <hostilexml.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Perusa;

namespace
{

// Python's zipfile and xml.etree read and write archives here, apart from
// the code under test.
const char *const zipTool = R"PY(
import json, sys, zipfile, xml.etree.ElementTree as ET
command = sys.argv[1]
if command == "read":
    with zipfile.ZipFile(sys.argv[2]) as z:
        out = {"names": z.namelist(), "modes": [i.external_attr >> 16 for i in z.infolist()], "files": {}}
        for name in z.namelist():
            out["files"][name] = z.read(name).decode("utf-8", "replace")
        root = ET.fromstring(z.read("content.xml"))
        out["root"] = root.tag
        out["document"] = root.findtext("Files/DocumentFileName")
        out["metadata"] = root.findtext("Files/MetadataFileName")
        if "metadata.xml" in z.namelist():
            meta = ET.fromstring(z.read("metadata.xml"))
            out["metaRoot"] = meta.tag
            out["pages"] = len(meta.findall("pageList/page"))
            out["annotations"] = len(meta.findall("pageList/page/annotationList/annotation"))
    print(json.dumps(out))
elif command == "write":
    # write <zip> then pairs of <name> <file or "/dir" for a folder>
    with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
        args = sys.argv[3:]
        for name, source in zip(args[0::2], args[1::2]):
            if source == "/dir":
                z.writestr(zipfile.ZipInfo(name + "/"), b"")
            else:
                # Names as given, unlike write(), which would clean them.
                with open(source, "rb") as f:
                    z.writestr(zipfile.ZipInfo(name), f.read(), zipfile.ZIP_DEFLATED)
    print("written")
)PY";

// Builds the text of content.xml. layout() compares it character for character with what
// saveDocumentArchive() stores, so the spacing and line breaks here are part of the expected
// format. The name is inserted as it stands and must therefore hold no XML markup.
QString manifest(const QString &documentName, bool withMetadata = true)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE PerusaArchive>\n"
                                 "<PerusaArchive>\n <Files>\n  <DocumentFileName>%1</DocumentFileName>\n")
                      .arg(documentName);
    // Without this element the manifest announces no metadata at all, which is a different case
    // from metadata that is announced but cannot be read.
    if (withMetadata)
        xml += QStringLiteral("  <MetadataFileName>metadata.xml</MetadataFileName>\n");
    return xml + QStringLiteral(" </Files>\n</PerusaArchive>\n");
}

// A device whose reads fail after the first chunk.
class FailingDevice : public QIODevice
{
public:
    // The base class's open() only records the mode, but QIODevice refuses to read from a device
    // that is not open.
    FailingDevice() { open(ReadOnly); }
    // A sequential device has no fixed size to compare against, so a copy can learn of the failure
    // only from what its reads return.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // From the second call on, -1 is QIODevice's sign for a read error, as distinct from 0 for
        // no data at the moment.
        if (m_done)
            return -1;
        m_done = true;
        // The first chunk is at most ten bytes, and copyDevice() counts them in its final size.
        const qint64 n = std::min<qint64>(maxSize, 10);
        memset(data, 'x', size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_done = false;
};

}

// Saving the open document with its annotations as one zip file and
// opening such a file again, over the fixture back-end.
class DocumentArchiveTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void nativeSave_data();
    void nativeSave();
    void roundTrip();
    void entrySuffix_data();
    void entrySuffix();
    void openWithPassword();
    void withoutMetadata();
    void hostileMetadata_data();
    void hostileMetadata();
    void badArchives_data();
    void badArchives();
    void bombsAndDuplicates_data();
    void bombsAndDuplicates();
    void wrongTypeIsNotOpened();
    void symbolicLink();
    void cannotArchive();
    void failedSaveKeepsOldArchive();
    void specialFiles();
    void copyDevice();

private:
    Generator *open(const QByteArray &body, const QString &name = QStringLiteral("doc.pfixture"),
                    const QString &mime = QStringLiteral("application/x-perusa-fixture"));
    void addNote(const QString &name);
    QJsonObject readArchive(const QString &path);
    QString runTool(const QStringList &arguments);
    // The archive's temporary files in the test's temporary folder.
    QStringList temporaryFiles() const;

    QTemporaryDir m_dir;
    // Made in init() and deleted in cleanup(), so no open document carries over from one row to
    // the next.
    Document *m_document = nullptr;
    // Holds the answers queued for message boxes that a test expects to come up.
    VScriptedDialogResponder *m_responder = nullptr;
};

// Writes body as a fixture document into m_dir, opens it and returns its generator with the events
// of the opening cleared, so that a test sees only later ones. Returns null when the opening
// fails; the file stays in m_dir even then, and openWithPassword() makes use of both.
Generator *DocumentArchiveTest::open(const QByteArray &body, const QString &name, const QString &mime)
{
    const QString path = FixtureHost::writeDocument(m_dir.path(), name, body);
    if (m_document->openDocument(path, VUrl::fromPath(path), FixtureHost::mimeType(mime)) != Document::OpenSuccess)
        return nullptr;
    Generator *generator = FixtureHost::generator(m_document);
    FixtureHost::clearEvents(generator);
    return generator;
}

// Adds a text annotation to page 0. The answer to the message box has to be queued before
// addPageAnnotation(), and only when the box will really come: one answer too many is still
// pending in cleanup() and fails the test there.
void DocumentArchiveTest::addNote(const QString &name)
{
    // Answers the note on where annotation changes are kept, when it comes.
    if (CoreTestAccess::showLimitedAnnotSupportWarning(m_document)
        && (CoreTestAccess::saveAsRequiredForAnnotations(m_document)
            || !CoreTestAccess::canAddAnnotationsNatively(m_document)))
        m_responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    auto *note = new TextAnnotation;
    note->setUniqueName(name);
    note->setContents(QStringLiteral("text of ") + name);
    note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(0, note);
}

// Runs the Python script and returns its output, or a null string on failure. The word that
// "write" prints keeps a successful run distinct from that null string, so callers can test with
// isNull().
QString DocumentArchiveTest::runTool(const QStringList &arguments)
{
    const QString script = m_dir.filePath(QStringLiteral("ziptool.py"));
    // Written on the first call only; later calls find it, as m_dir outlives the single test.
    if (!QFile::exists(script)) {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(zipTool);
    }
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{script} + arguments);
    // waitForFinished() is also false when python3 could not be started. If the minute runs out,
    // the QProcess destructor ends the child on return.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << "python3 failed:" << python.readAllStandardError();
        return QString();
    }
    return QString::fromUtf8(python.readAllStandardOutput());
}

// A failed run gives a null string, which parses to an empty object whose values read as empty
// strings and zeros. The failure then shows in the caller's comparisons, so a test that expects 0
// must also check something that an empty object cannot satisfy.
QJsonObject DocumentArchiveTest::readArchive(const QString &path)
{
    return QJsonDocument::fromJson(runTool({QStringLiteral("read"), path}).toUtf8()).object();
}

// Lists plain files at the top level only. m_dir lies in the same temporary folder, but as a
// subfolder it is not counted, so a test may write there between two listings. QDir sorts by name,
// which lets two lists be compared directly.
QStringList DocumentArchiveTest::temporaryFiles() const
{
    return QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
}

void DocumentArchiveTest::init()
{
    // The responder is made before the document and deleted after it, so a dialog that comes up
    // while the document closes still finds it.
    m_responder = new VScriptedDialogResponder;
    m_document = new Document(nullptr);
}

void DocumentArchiveTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
    // An answer left over means that a message box the test counted on never appeared.
    QCOMPARE(m_responder->pendingAnswers(), 0);
    delete m_responder;
    m_responder = nullptr;
    // Filter rules hold for the whole process. Resetting them here undoes the rule set by
    // nativeSave() even when that test stopped early at a failed check.
    QLoggingCategory::setFilterRules(QString());
}

void DocumentArchiveTest::layout()
{
    QVERIFY(open("pages 2 100 100\n"));
    addNote(QStringLiteral("mine"));
    const QString target = m_dir.filePath(QStringLiteral("layout.perusa"));
    QVERIFY(m_document->saveDocumentArchive(target));

    const QJsonObject archive = readArchive(target);
    // The tool lists names in the order of the zip directory, so this fixes the order of the
    // members too, with the manifest first.
    QCOMPARE(archive.value(QStringLiteral("names")).toArray().toVariantList(),
             (QVariantList{"content.xml", "doc.pfixture", "metadata.xml"}));
    // The tool shifts the external attributes right by 16 bits to get the Unix mode. Octal 0100644
    // is a regular file with rw-r--r--, and index 0 is content.xml.
    QCOMPARE(archive.value(QStringLiteral("modes")).toArray().at(0).toInt(), 0100644);
    QCOMPARE(archive.value(QStringLiteral("root")).toString(), QStringLiteral("PerusaArchive"));
    QCOMPARE(archive.value(QStringLiteral("document")).toString(), QStringLiteral("doc.pfixture"));
    QCOMPARE(archive.value(QStringLiteral("metadata")).toString(), QStringLiteral("metadata.xml"));
    const QJsonObject files = archive.value(QStringLiteral("files")).toObject();
    QCOMPARE(files.value(QStringLiteral("content.xml")).toString(), manifest(QStringLiteral("doc.pfixture")));
    // The first line was put there by FixtureHost::writeDocument(), the second is the body given
    // to open(): the member is a plain copy of the document's file.
    QCOMPARE(files.value(QStringLiteral("doc.pfixture")).toString(),
             QStringLiteral("PERUSA-FIXTURE\npages 2 100 100\n"));
    QCOMPARE(archive.value(QStringLiteral("metaRoot")).toString(), QStringLiteral("documentInfo"));
    // The one note from addNote() travels in metadata.xml, since the stored document is unchanged.
    QCOMPARE(archive.value(QStringLiteral("annotations")).toInt(), 1);
    QVERIFY2(!files.value(QStringLiteral("metadata.xml")).toString().contains(QLatin1String("<forms")),
             "form values stay out of archives");
}

void DocumentArchiveTest::nativeSave_data()
{
    QTest::addColumn<QByteArray>("features");
    QTest::addColumn<bool>("stored");

    QTest::newRow("saved by the back-end") << QByteArray("feature proxy\n") << true;
    QTest::newRow("back-end fails") << QByteArray("feature proxy\nfeature savefails\n") << false;
}

// Saving succeeds in both rows; what differs is where the note ends up. When the back-end writes
// the document itself, the note is in it and the metadata must not repeat it, hence 0 pages and 0
// annotations. When the back-end fails, the original file is copied and the metadata carries the
// note, hence 1 and 1.
void DocumentArchiveTest::nativeSave()
{
    QFETCH(QByteArray, features);
    QFETCH(bool, stored);

    QVERIFY(open(features + "pages 1 100 100\n", QStringLiteral("native.pfixsave"),
                 QStringLiteral("application/x-perusa-fixture-save")));
    addNote(QStringLiteral("kept"));
    const QString target = m_dir.filePath(QStringLiteral("native.perusa"));
    // The fallback is announced at debug level only, so that level has to be switched on before
    // the save.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    QVERIFY(m_document->saveDocumentArchive(target));

    const QJsonObject archive = readArchive(target);
    const QString document =
        archive.value(QStringLiteral("files")).toObject().value(QStringLiteral("native.pfixsave")).toString();
    // The fixture ends a document it saves itself with this line, so a copy of the original is
    // recognised by its absence.
    QCOMPARE(document.endsWith(QLatin1String("# saved with changes\n")), stored);
    QCOMPARE(archive.value(QStringLiteral("pages")).toInt(), stored ? 0 : 1);
    QCOMPARE(archive.value(QStringLiteral("annotations")).toInt(), stored ? 0 : 1);
    if (!stored) {
        QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.4700")),
                 QStringList{QStringLiteral("saveChanges failed: \"fixture refuses\"")});
        QVERIFY(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"))
                    .contains(QStringLiteral("Falling back to saving a copy of the original file")));
    }
}

void DocumentArchiveTest::roundTrip()
{
    QVERIFY(open("pages 2 100 100\n"));
    addNote(QStringLiteral("travels"));
    const QString target = m_dir.filePath(QStringLiteral("trip.perusa"));
    QVERIFY(m_document->saveDocumentArchive(target));
    m_document->closeDocument();

    // Taken after the close, so that the comparison at the end covers the archive's files alone.
    const QStringList before = temporaryFiles();
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target)), Document::OpenSuccess);
    QVERIFY(CoreTestAccess::archiveData(m_document));
    // A document out of an archive has no data file of its own to keep annotations in.
    QCOMPARE(CoreTestAccess::docDataPath(m_document), QString());
    // The extracted copy goes away at the close, so changed annotations would be lost without a
    // save by the user.
    QVERIFY(CoreTestAccess::saveAsRequiredForAnnotations(m_document));
    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    QCOMPARE(m_document->page(0)->annotations().first()->uniqueName(), QStringLiteral("travels"));
    // The extracted file has a temporary name but keeps the suffix of the member; entrySuffix()
    // tests how that suffix is cut out.
    QVERIFY(
        CoreTestAccess::archiveData(m_document)->extractedDocument->fileName().endsWith(QLatin1String(".pfixture")));

    // Archived again under the inner name, not the extracted file's.
    const QString again = m_dir.filePath(QStringLiteral("again.perusa"));
    QVERIFY(m_document->saveDocumentArchive(again));
    QCOMPARE(readArchive(again).value(QStringLiteral("document")).toString(), QStringLiteral("doc.pfixture"));

    m_document->closeDocument();
    QVERIFY(!CoreTestAccess::archiveData(m_document));
    // The close has to remove the extracted document, which brings the folder back to its earlier
    // listing.
    QCOMPARE(temporaryFiles(), before);
}

// The expected suffix starts at the first dot of the last path part and includes it, so
// "notes.tar.pdf" gives ".tar.pdf" and not ".pdf".
void DocumentArchiveTest::entrySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("two dots") << "notes.tar.pdf" << ".tar.pdf";
    QTest::newRow("no dot") << "notes" << "";
    QTest::newRow("dot in a folder") << "a.b/notes" << "";
    // The last part is "x", which has no dot; the dots before it belong to folders, and none of
    // them may reach a file name.
    QTest::newRow("path parts") << "a./../../x" << "";
    // The backslash separates path parts as well: the last part is "c.d", which gives ".d". Taken
    // as an ordinary character it would give ".b\c.d".
    QTest::newRow("backslash") << "a.b\\c.d" << ".d";
}

void DocumentArchiveTest::entrySuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);

    QCOMPARE(archiveEntrySuffix(name), suffix);
}

void DocumentArchiveTest::openWithPassword()
{
    // The null result is expected here. The call also leaves locked.pfixture in m_dir, which goes
    // into the archive below.
    QVERIFY(open("password secret\npages 1 100 100\n", QStringLiteral("locked.pfixture")) == nullptr);
    // Built by hand: a document that needs a password cannot be opened to
    // archive it.
    const QString document = m_dir.filePath(QStringLiteral("locked.pfixture"));
    const QString content = m_dir.filePath(QStringLiteral("content.xml"));
    VexaTest::writeFile(content, manifest(QStringLiteral("locked.pfixture"), false).toUtf8());
    const QString target = m_dir.filePath(QStringLiteral("locked.perusa"));
    QVERIFY(!runTool({QStringLiteral("write"), target, QStringLiteral("content.xml"), content,
                      QStringLiteral("locked.pfixture"), document})
                 .isNull());

    const QStringList before = temporaryFiles();
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target)), Document::OpenNeedsPassword);
    // An attempt without the password has to take back its extraction in full, so that the next
    // call with the password starts as if nothing had been opened.
    QVERIFY(!CoreTestAccess::archiveData(m_document));
    QCOMPARE(temporaryFiles(), before);
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target), QStringLiteral("secret")),
             Document::OpenSuccess);
}

// A manifest that names no metadata is valid: the document opens without annotations and not with
// an error.
void DocumentArchiveTest::withoutMetadata()
{
    const QString document = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("bare.pfixture"),
                                                        "pages 1 10 10\n");
    const QString content = m_dir.filePath(QStringLiteral("content.xml"));
    VexaTest::writeFile(content, manifest(QStringLiteral("bare.pfixture"), false).toUtf8());
    const QString target = m_dir.filePath(QStringLiteral("bare.perusa"));
    QVERIFY(!runTool({QStringLiteral("write"), target, QStringLiteral("content.xml"), content,
                      QStringLiteral("bare.pfixture"), document})
                 .isNull());
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target)), Document::OpenSuccess);
    QCOMPARE(m_document->page(0)->annotations().size(), 0);
}

void DocumentArchiveTest::hostileMetadata_data()
{
    // The rows use the root element that real metadata has, as layout() shows, so a reader cannot
    // turn them down by the root's name alone.
    HostileXml::addRows("documentInfo");
}

// Hostile metadata is read like damaged metadata: the document opens
// without the archive's annotations.
void DocumentArchiveTest::hostileMetadata()
{
    QFETCH(QByteArray, xml);
    const QString document = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("bare.pfixture"),
                                                        "pages 1 10 10\n");
    const QString content = m_dir.filePath(QStringLiteral("content.xml"));
    // This manifest does name metadata.xml; otherwise the reader would have no reason to look at
    // the hostile member.
    VexaTest::writeFile(content, manifest(QStringLiteral("bare.pfixture")).toUtf8());
    const QString metadata = m_dir.filePath(QStringLiteral("metadata.xml"));
    VexaTest::writeFile(metadata, xml);
    const QString target = m_dir.filePath(QStringLiteral("hostile.perusa"));
    // The rows share this name. With the old file gone, a row can never open the archive of the
    // row before it.
    QFile::remove(target);
    QVERIFY(!runTool({QStringLiteral("write"), target, QStringLiteral("content.xml"), content,
                      QStringLiteral("bare.pfixture"), document, QStringLiteral("metadata.xml"), metadata})
                 .isNull());
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target)), Document::OpenSuccess);
    QCOMPARE(m_document->page(0)->annotations().size(), 0);
}

void DocumentArchiveTest::badArchives_data()
{
    // The list is flat: even positions hold member names, and the position after each tells what
    // goes into that member.
    QTest::addColumn<QStringList>("entries"); // name, then a manifest text, "doc", "/dir" or a text
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason"); // what the debug area says

    const QString good = manifest(QStringLiteral("doc.pfixture"));
    QTest::newRow("no content.xml") << QStringList{"doc.pfixture", "doc"} << "" << "No entry content.xml";
    QTest::newRow("content.xml is a folder") << QStringList{"content.xml", "/dir", "doc.pfixture", "doc"} << ""
                                             << "content.xml is a folder";
    QTest::newRow("broken manifest") << QStringList{"content.xml", "<PerusaArchive><Files>", "doc.pfixture", "doc"}
                                     << "" << "bad manifest";
    QTest::newRow("wrong root") << QStringList{"content.xml",
                                               "<Archive><Files><DocumentFileName>doc.pfixture"
                                               "</DocumentFileName></Files></Archive>",
                                               "doc.pfixture", "doc"}
                                << "" << "bad manifest: the root element is \"Archive\"";
    QTest::newRow("empty document name") << QStringList{"content.xml", manifest(QString()), "doc.pfixture", "doc"} << ""
                                         << "bad manifest: no document file name";
    QTest::newRow("missing document") << QStringList{"content.xml", good} << "" << "No entry doc.pfixture";
    QTest::newRow("document is a folder") << QStringList{"content.xml", good, "doc.pfixture", "/dir"} << ""
                                          << "doc.pfixture is a folder";
    // The member really exists under the name that the manifest gives, so the refusal has to come
    // from the check of the name and not from a failed lookup. The same holds for the next two
    // rows.
    QTest::newRow("parent folder") << QStringList{"content.xml", manifest("../x.pfixture"), "../x.pfixture", "doc"}
                                   << "" << "refused member name \"../x.pfixture\"";
    QTest::newRow("absolute") << QStringList{"content.xml", manifest("/etc/passwd"), "/etc/passwd", "doc"} << ""
                              << "refused member name \"/etc/passwd\"";
    QTest::newRow("dot folder then parents")
        << QStringList{"content.xml", manifest("a./../../x"), "a./../../x", "doc"} << ""
        << "refused member name \"a./../../x\"";
    QTest::newRow("truncated") << QStringList{"content.xml", good, "doc.pfixture", "doc"} << "truncate"
                               << "Damaged zip directory";
    QTest::newRow("corrupt document data") << QStringList{"content.xml", good, "doc.pfixture", "doc"} << "corrupt"
                                           << "Damaged or truncated data of doc.pfixture";
    // Needs no entries, because this damage writes the file directly and skips the zip tool.
    QTest::newRow("not a zip") << QStringList() << "text" << "Not a zip archive";
    // For the last three rows only the start of the reason is compared, which leaves the rest of
    // the message to the XML parser. Their root element is the right one, so the refusal cannot
    // rest on that.
    QTest::newRow("manifest nesting 100,000 elements") << QStringList{
        "content.xml", QString::fromLatin1("<PerusaArchive>" + HostileXml::deepNesting(100000) + "</PerusaArchive>"),
        "doc.pfixture", "doc"} << "" << "bad manifest:";
    QTest::newRow("manifest with a quadratic entity blow-up")
        << QStringList{"content.xml", QString::fromLatin1(HostileXml::quadraticBlowup("PerusaArchive")), "doc.pfixture",
                       "doc"}
        << "" << "bad manifest:";
    QTest::newRow("manifest with billion laughs")
        << QStringList{"content.xml", QString::fromLatin1(HostileXml::billionLaughs("PerusaArchive")), "doc.pfixture",
                       "doc"}
        << "" << "bad manifest:";
}

void DocumentArchiveTest::badArchives()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    const QString target = m_dir.filePath(QStringLiteral("bad.perusa"));
    QFile::remove(target);
    if (damage == QLatin1String("text")) {
        VexaTest::writeFile(target, "just some text, no zip\n");
    } else {
        // The header line is written out here because the file is not made by
        // FixtureHost::writeDocument().
        QByteArray documentBody = "PERUSA-FIXTURE\npages 1 10 10\n";
        // Long enough that its compressed data can be damaged in the middle.
        for (int i = 0; i < 2000; ++i)
            documentBody += "# line " + QByteArray::number(i * 7919 % 10007) + "\n";
        const QString document = m_dir.filePath(QStringLiteral("entry.bin"));
        VexaTest::writeFile(document, documentBody);
        QStringList arguments{QStringLiteral("write"), target};
        // Takes one name and its source per step. A text becomes a file numbered by its position,
        // such as entry0.txt, so several texts in one row do not overwrite each other.
        for (int i = 0; i + 1 < entries.size(); i += 2) {
            QString source = entries.at(i + 1);
            if (source == QLatin1String("doc")) {
                source = document;
            } else if (source != QLatin1String("/dir")) {
                const QString file = m_dir.filePath(QStringLiteral("entry%1.txt").arg(i));
                VexaTest::writeFile(file, source.toUtf8());
                source = file;
            }
            arguments << entries.at(i) << source;
        }
        QVERIFY(!runTool(arguments).isNull());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (damage == QLatin1String("truncate")) {
            // The directory stays; the document's data is cut short.
            const int documentStart = bytes.indexOf("doc.pfixture", 100);
            // These four bytes begin an entry of the zip's central directory, so the tail holds
            // the whole directory and the end record, both unchanged.
            const QByteArray tail = bytes.mid(bytes.indexOf("PK\x01\x02"));
            // Keeps 200 bytes counted from the start of the member's name and joins the directory
            // on. The end record still gives the directory's old offset, which no longer matches
            // the place where it now lies.
            bytes = bytes.left(documentStart + 200) + tail;
            // Offsets in the directory now point past the data: a read fails.
        } else if (damage == QLatin1String("corrupt")) {
            // The search starts at 100 to get past the header of content.xml, so it finds the name
            // in the document's own local header. The 40 bytes changed begin 100 bytes after that,
            // within the compressed data; sizes and offsets stay right, and the damage shows only
            // when the member is read.
            const int documentStart = bytes.indexOf("doc.pfixture", 100);
            for (int i = 0; i < 40; ++i)
                bytes[documentStart + 100 + i] = char(bytes.at(documentStart + 100 + i) ^ 0x5a);
        }
        // After readAll() the position is at the end; resize() moves it back to 0 with the new
        // size, so the bytes land at the start. The file is closed, and so flushed, at the end of
        // this block, before the archive is opened.
        file.resize(0);
        file.write(bytes);
    }

    const QStringList before = temporaryFiles();
    // Capturing starts only now, so that it holds the messages of the opening and none from
    // building the archive.
    VexaTest::MessageCapture capture;
    QCOMPARE(m_document->openDocumentArchive(target, VUrl::fromPath(target)), Document::OpenError);
    QVERIFY(!CoreTestAccess::archiveData(m_document));
    QVERIFY(!m_document->isOpened());
    QCOMPARE(temporaryFiles(), before);
    const QString said = capture.texts(QtWarningMsg).join(QLatin1Char('\n'));
    // The warning has to name the archive as well as the cause; a right result for a wrong reason
    // fails here.
    QVERIFY2(said.contains(QStringLiteral("Cannot open the document archive %1: ").arg(target))
                 && said.contains(reason),
             qPrintable(said));
}

void DocumentArchiveTest::bombsAndDuplicates_data()
{
    QTest::addColumn<QString>("bomb"); // the member that inflates to 1.5 GB of zeros
    QTest::addColumn<qint64>("declared"); // its declared size; -1: the truth
    QTest::addColumn<QString>("twice"); // a member held twice
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");

    const qint64 none = -1;
    // With its true size declared, the member is refused for being too large. The next row
    // declares 1024 bytes, which passes a limit on size, so there the reading itself has to notice
    // that the data goes on past the declared end.
    QTest::newRow("content.xml inflating to 1.5 GB")
        << "content.xml" << none << QString() << int(Document::OpenError) << "content.xml is too large";
    QTest::newRow("content.xml of 1.5 GB declared as 1 KB")
        << "content.xml" << qint64(1024) << QString() << int(Document::OpenError)
        << "Damaged or truncated data of content.xml";
    QTest::newRow("document inflating to 1.5 GB")
        << "doc.pfixture" << none << QString() << int(Document::OpenError) << "doc.pfixture is too large";
    QTest::newRow("document of 1.5 GB declared as 1 MB")
        << "doc.pfixture" << qint64(1 << 20) << QString() << int(Document::OpenError)
        << "Damaged or truncated data of doc.pfixture";
    // The document opens; only its annotations are left out.
    QTest::newRow("metadata inflating to 1.5 GB")
        << "metadata.xml" << none << QString() << int(Document::OpenSuccess) << "metadata.xml is too large";
    QTest::newRow("content.xml twice") << QString() << none << "content.xml" << int(Document::OpenError)
                                       << "the archive holds \"content.xml\" more than once";
    QTest::newRow("document twice") << QString() << none << "doc.pfixture" << int(Document::OpenError)
                                    << "the archive holds \"doc.pfixture\" more than once";
    // A second metadata.xml makes the whole archive fail, whereas an oversized one costs only the
    // annotations: with two members of one name it is not settled which is meant.
    QTest::newRow("metadata twice") << QString() << none << "metadata.xml" << int(Document::OpenError)
                                    << "the archive holds \"metadata.xml\" more than once";
}

// Builds the three usual members in order, with at most one replaced by zeros and at most one
// written twice. An empty bomb or twice matches no name, which switches that part off.
void DocumentArchiveTest::bombsAndDuplicates()
{
    QFETCH(QString, bomb);
    QFETCH(qint64, declared);
    QFETCH(QString, twice);
    QFETCH(int, result);
    QFETCH(QString, reason);

    const QString document = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("bombed.pfixture"),
                                                        "pages 1 10 10\n");
    // Read back from disk so that the member includes the header that writeDocument() adds to the
    // body.
    const QByteArray documentBytes = VexaTest::readFile(document);
    QVERIFY(!documentBytes.isEmpty());
    QList<VexaTest::ZipMember> members;
    for (const QString &name :
         {QStringLiteral("content.xml"), QStringLiteral("doc.pfixture"), QStringLiteral("metadata.xml")}) {
        VexaTest::ZipMember member;
        member.name = name.toUtf8();
        if (name == bomb) {
            // 1536 times 1024 times 1024 is 1,610,612,736 bytes. Deflate packs zeros at roughly
            // 1000 to 1, which leaves about 1.6 MB on disk, below the limit of 4 MB checked
            // further down.
            member.zeros = qint64(1536) * 1024 * 1024;
            member.declaredSize = declared;
        } else if (name == QLatin1String("content.xml")) {
            member.data = manifest(QStringLiteral("doc.pfixture")).toUtf8();
        } else if (name == QLatin1String("doc.pfixture")) {
            member.data = documentBytes;
        } else {
            member.data = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<documentInfo><pageList/></documentInfo>\n";
        }
        members.append(member);
        // Both copies have the same contents, so only the repeated name can be the cause of the
        // refusal.
        if (name == twice)
            members.append(member);
    }
    const QString target = m_dir.filePath(QStringLiteral("bomb.perusa"));
    QVERIFY(VexaTest::writeZipBomb(target, members));
    QVERIFY2(QFileInfo(target).size() < 4 * 1024 * 1024, "the bomb stays small on disk");

    const QStringList before = temporaryFiles();
    VexaTest::MessageCapture capture;
    QCOMPARE(int(m_document->openDocumentArchive(target, VUrl::fromPath(target))), result);
    const QString said = capture.texts(QtWarningMsg).join(QLatin1Char('\n'));
    QVERIFY2(said.contains(target) && said.contains(reason), qPrintable(said));
    // An opened document still has its extracted file, so it must be closed before the folder is
    // compared. A refused archive must have removed its files by itself.
    if (result == Document::OpenSuccess) {
        QCOMPARE(m_document->page(0)->annotations().size(), 0);
        m_document->closeDocument();
    } else {
        QVERIFY(!CoreTestAccess::archiveData(m_document));
        QVERIFY(!m_document->isOpened());
    }
    QCOMPARE(temporaryFiles(), before);
}

void DocumentArchiveTest::wrongTypeIsNotOpened()
{
    QVERIFY(open("pages 1 100 100\n"));
    const QString archive = m_dir.filePath(QStringLiteral("real.perusa"));
    QVERIFY(m_document->saveDocumentArchive(archive));
    m_document->closeDocument();
    // The bytes are those of a valid archive and only the name changes, so the refusal comes from
    // the type that the suffix stands for.
    const QString renamed = m_dir.filePath(QStringLiteral("real.zip"));
    // QFile::copy() never overwrites and would fail on a file that is already there.
    QFile::remove(renamed);
    QVERIFY(QFile::copy(archive, renamed));
    QCOMPARE(m_document->openDocumentArchive(renamed, VUrl::fromPath(renamed)), Document::OpenError);
    QVERIFY(!m_document->isOpened());
}

void DocumentArchiveTest::symbolicLink()
{
    const QString real = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("real.pfixture"), "pages 3 10 10\n");
    const QString link = m_dir.filePath(QStringLiteral("link.pfixture"));
    // QFile::link() fails when the name is taken.
    QFile::remove(link);
    QVERIFY(QFile::link(real, link));
    // Opened directly, since the helper open() would first write a document under the link's name.
    QCOMPARE(m_document->openDocument(link, VUrl::fromPath(link),
                                      FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"))),
             Document::OpenSuccess);
    const QString target = m_dir.filePath(QStringLiteral("link.perusa"));
    QVERIFY(m_document->saveDocumentArchive(target));
    const QJsonObject archive = readArchive(target);
    // The member is named after the link, while its contents below come from the file the link
    // points to.
    QCOMPARE(archive.value(QStringLiteral("document")).toString(), QStringLiteral("link.pfixture"));
    QCOMPARE(archive.value(QStringLiteral("files")).toObject().value(QStringLiteral("link.pfixture")).toString(),
             QStringLiteral("PERUSA-FIXTURE\npages 3 10 10\n"));
    // Index 1 is the document, after content.xml. S_IFMT keeps just the file type bits of the
    // mode: a member stored as a link would show S_IFLNK here and unpack to a link and not to a
    // document.
    QCOMPARE(archive.value(QStringLiteral("modes")).toArray().at(1).toInt() & S_IFMT, int(S_IFREG));
}

void DocumentArchiveTest::cannotArchive()
{
    const QString target = m_dir.filePath(QStringLiteral("none.perusa"));
    QVERIFY2(!m_document->saveDocumentArchive(target), "no document");
    QVERIFY(!QFile::exists(target));

    QVERIFY(open("pages 1 10 10\n"));
    // A document read from standard input has no name to store it under.
    CoreTestAccess::url(m_document) = VUrl::fromPath(QStringLiteral("/somewhere/-"));
    // The document is open and its file is readable; only the name "-" in the url stands in the
    // way. No target may be created even so.
    QVERIFY(!m_document->saveDocumentArchive(target));
    QVERIFY(!QFile::exists(target));
}

void DocumentArchiveTest::failedSaveKeepsOldArchive()
{
    QVERIFY(open("pages 1 10 10\n", QStringLiteral("vanishing.pfixture")));
    const QString existing = m_dir.filePath(QStringLiteral("kept.perusa"));
    VexaTest::writeFile(existing, "the old archive");
    // The document file is gone by the time it is stored: the entry fails.
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("vanishing.pfixture"))));
    // The listing already includes the old archive, so an equal listing afterwards shows that no
    // partly written file was left beside it.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(!m_document->saveDocumentArchive(existing));
    QFile kept(existing);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the old archive"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    m_document->closeDocument();

    QVERIFY(open("pages 1 10 10\n"));
    // The target's folder does not exist, and the save must fail and not create it.
    QVERIFY(!m_document->saveDocumentArchive(m_dir.filePath(QStringLiteral("no/such/folder/x.perusa"))));
    // Permissions do not hold back the superuser, so the last part could not fail as expected.
    // What comes before this has been checked by then.
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    const QString folder = m_dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/old.perusa");
    VexaTest::writeFile(target, "the old archive");
    // Takes away the right to create files in the folder, while old.perusa itself stays writable.
    // A save that wrote straight into the old file would thus succeed and destroy it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool saved = m_document->saveDocumentArchive(target);
    // Given back before any check can leave the function, because the temporary folder could not
    // be emptied at the end otherwise.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old archive"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.perusa")});
}

namespace
{
// Uses lstat(), which does not follow links, so a link to a FIFO does not count as one. A missing
// path gives false.
bool isFifo(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
}

// A FIFO as the archive to open, as the archive to save, or in the place of
// the open document's file: refused without waiting for the other end,
// with nothing changed and nothing left behind; a regular file still works.
void DocumentArchiveTest::specialFiles()
{
    const QStringList temporaryBefore = temporaryFiles();
    // Lives until the end of the test, so the one check of wasOpened() further down covers both
    // the attempt to open it and the attempt to save over it.
    VexaTest::WatchedFifo archive(m_dir.filePath(QStringLiteral("pipe.perusa")));
    QVERIFY(archive.isValid());
    QCOMPARE(m_document->openDocumentArchive(archive.path(), VUrl::fromPath(archive.path())), Document::OpenError);
    QVERIFY(!m_document->isOpened());

    QVERIFY(open("pages 1 10 10\n", QStringLiteral("piped.pfixture")));
    QVERIFY(!m_document->saveDocumentArchive(archive.path()));
    QVERIFY2(isFifo(archive.path()), "the FIFO was replaced");

    const QString existing = m_dir.filePath(QStringLiteral("kept.perusa"));
    QVERIFY(VexaTest::writeFile(existing, "the old archive"));
    // The document stays open while its file is replaced by a FIFO of the same name, which the
    // save meets when it goes back to the file for the contents.
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("piped.pfixture"))));
    {
        VexaTest::WatchedFifo document(m_dir.filePath(QStringLiteral("piped.pfixture")));
        QVERIFY(document.isValid());
        // QDir::System is needed here, as QDir leaves FIFOs out of a listing without it.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        QVERIFY(!m_document->saveDocumentArchive(existing));
        QCOMPARE(VexaTest::readFile(existing), QByteArray("the old archive"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
        QVERIFY2(!document.wasOpened(), "the document's FIFO was opened");
    }
    QVERIFY2(!archive.wasOpened(), "the archive's FIFO was opened");
    QCOMPARE(temporaryFiles(), temporaryBefore);
    m_document->closeDocument();

    QVERIFY(open("pages 2 10 10\n"));
    // Saves over the file that the failed attempt had to leave alone. The 2 pages found after
    // reopening show that the new archive has taken its place.
    QVERIFY(m_document->saveDocumentArchive(existing));
    m_document->closeDocument();
    QCOMPARE(m_document->openDocumentArchive(existing, VUrl::fromPath(existing)), Document::OpenSuccess);
    QCOMPARE(int(m_document->pages()), 2);
}

void DocumentArchiveTest::copyDevice()
{
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QByteArray written;
    // The target stays open through all three copies, so their bytes add up in written.
    QBuffer target(&written);
    target.open(QIODevice::WriteOnly);
    // A source that ends at once is a complete copy of nothing, not an error; the failing device
    // below must be told apart from it.
    QVERIFY(copyQIODevice(&empty, &target));
    QCOMPARE(written.size(), 0);

    FailingDevice failing;
    QVERIFY2(!copyQIODevice(&failing, &target), "a read error is no complete copy");

    QByteArray source(200000, 'a');
    QBuffer from(&source);
    from.open(QIODevice::ReadOnly);
    QVERIFY(copyQIODevice(&from, &target));
    // The 10 bytes that the failing device gave before its error are in the target already, and
    // the full 200000 follow them.
    QCOMPARE(written.size(), 200000 + 10);
}

int main(int argc, char **argv)
{
    // The archive's temporary files go to a folder of the test's own.
    QTemporaryDir temporary;
    // Must come before the test object is made: its m_dir is created in the folder that TMPDIR
    // names, and temporaryFiles() lists that same folder.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Declared last and so destroyed first, which removes m_dir before the temporary folder around
    // it goes.
    DocumentArchiveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documentarchivetest.moc"
