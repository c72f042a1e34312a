/*
 * Runs the annotation popup menu and the properties dialog on a real document, with responders
 * that answer in place of a user. Menu tests add annotations to pages, hand them to a popup with
 * their page, run exec, and then check the recorded entries, the emitted signal, or the document
 * and its undo stack. MenuRecorder notes the entries and can pick one by its text, while the
 * scripted responder plays a queue of answers through a menu and the dialog behind it. A responder
 * has to exist before the exec it answers. Most dialog tests build the dialog themselves and click
 * its buttons without running it.
 */
#include "annotationpopup.h"
#include "annotspropertiesdialog.h"

#include "annotations.h"
#include "coretestaccess.h"
#include "document.h"
#include "embeddedfile.h"
#include "fixturehost.h"
#include "page.h"
#include "menurecorder.h"
#include "settings.h"

#include <vcolorbutton.h>
#include <vdialog.h>
#include <vdialogresponder.h>
#include <vglobal.h>
#include <vlineedit.h>
#include <vlocale.h>
#include <vmenu.h>
#include <vpagedialog.h>
#include <vpagewidgetitem.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace Perusa;

namespace
{

// An attachment held in memory. Its name turns up in the Save entry of the menu, and its data is
// what saving has to write.
class TestFile : public EmbeddedFile
{
public:
    explicit TestFile(const QString &name)
        : m_name(name)
    {
    }
    QString name() const override { return m_name; }
    QString description() const override { return QString(); }
    QByteArray data() const override { return QByteArray("data"); }
    // Has to match the length of what data() returns.
    int size() const override { return 4; }
    // Null dates, as the tests here look at the annotation's own dates and not at the file's.
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }

private:
    QString m_name;
};

}

class AnnotationPopupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyShowsNothing();
    void pairsOnce();
    void combinedMenu_data();
    void combinedMenu();
    void deleteAll();
    void perAnnotationMenu();
    void openAndProperties();
    void saveAttachment();

    void captions_data();
    void captions();
    void dialogPages();
    void notModifiable();
    void applyIsOneStep();
    void okWithoutChange();

private:
    TextAnnotation *note(int page, int flags = 0);
    FileAttachmentAnnotation *attachment(int page, const QString &name);
    // Compare this with a count taken after the test's annotations are in place, since adding them
    // goes through the document too.
    int undoCount() const { return CoreTestAccess::undoStack(m_document)->count(); }

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_parent = nullptr;
    Document *m_document = nullptr;
};

// Settings go back to their defaults so that one test's changes do not reach the next. The parent
// widget is made before the document that is given it, and cleanup deletes them the other way
// round.
void AnnotationPopupTest::init()
{
    Settings::self()->setDefaults();
    m_dir = new QTemporaryDir;
    m_parent = new QWidget;
    m_document = new Document(m_parent);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 3 200 100\n"));
    // The one-time note on where annotations are kept is not what these tests look at.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
}

void AnnotationPopupTest::cleanup()
{
    // Responders are locals of the tests. Clearing the hook first makes sure that the next test
    // starts with none installed.
    VDialogResponder::install(nullptr);
    delete m_document;
    m_document = nullptr;
    delete m_parent;
    m_parent = nullptr;
    delete m_dir;
}

// The flags are set before the document gets the note, so a refusal such as DenyDelete holds from
// the start. The author is fixed to Ada, which is what tests expect to find again when nothing was
// applied.
TextAnnotation *AnnotationPopupTest::note(int page, int flags)
{
    auto *ann = new TextAnnotation;
    ann->setAuthor(QStringLiteral("Ada"));
    ann->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    ann->setFlags(flags);
    m_document->addPageAnnotation(page, ann);
    return ann;
}

// Sets no author. A test that wants one in the dialog has to set it itself.
FileAttachmentAnnotation *AnnotationPopupTest::attachment(int page, const QString &name)
{
    auto *ann = new FileAttachmentAnnotation;
    ann->setEmbeddedFile(new TestFile(name));
    ann->setBoundingRectangle(NormalizedRect(0.3, 0.3, 0.4, 0.4));
    m_document->addPageAnnotation(page, ann);
    return ann;
}

void AnnotationPopupTest::emptyShowsNothing()
{
    MenuRecorder responder;
    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, m_parent);
    popup.exec(QPoint(5, 5));
    // With no annotations exec must return without bringing up a menu at all, not even an empty
    // one.
    QCOMPARE(responder.menus, 0);
}

void AnnotationPopupTest::pairsOnce()
{
    // The pair type has to be known to the meta type system under this very spelling. An unknown
    // name gives 0.
    QCOMPARE(QMetaType::type("AnnotationPopup::AnnotPagePair"), qMetaTypeId<AnnotationPopup::AnnotPagePair>());
    TextAnnotation *ann = note(0);
    MenuRecorder responder;
    AnnotationPopup popup(m_document, AnnotationPopup::PerAnnotationMode, m_parent);
    popup.addAnnotation(ann, 0);
    popup.addAnnotation(ann, 0);
    popup.exec(QPoint(5, 5));
    // In this mode each pair gets a block of entries of its own, so a pair kept twice would list
    // the Open entry twice.
    QCOMPARE(responder.entries.count(QStringLiteral("&Open Pop-up Note")), 1);

    // The same annotation with another page is another pair.
    AnnotationPopup twice(m_document, AnnotationPopup::CombinedMode, m_parent);
    twice.addAnnotation(ann, 0);
    twice.addAnnotation(ann, 1);
    twice.exec(QPoint(5, 5));
    // The first entry is the title, and its count shows that both pairs were kept. value(0) gives
    // an empty string and a plain failure if no menu came up, where at(0) would be out of range.
    QCOMPARE(responder.entries.value(0), QStringLiteral("2 Annotations (disabled)"));
}

void AnnotationPopupTest::combinedMenu_data()
{
    // notes is the number of pop-up notes, fixedOne forbids deleting the first of them, and
    // withAttachment puts one file attachment in front. The recorder adds "(disabled)" to entries
    // that can't be chosen.
    QTest::addColumn<int>("notes");
    QTest::addColumn<bool>("fixedOne");
    QTest::addColumn<bool>("withAttachment");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("one note") << 1 << false << false
                              << QStringList{"Annotation (disabled)", "&Open Pop-up Note", "&Delete", "&Properties"};
    // Open and Properties deal with a single annotation, so they are off for three. Delete works
    // on the whole set and stays on.
    QTest::newRow("three notes") << 3 << false << false
                                 << QStringList{"3 Annotations (disabled)", "&Open Pop-up Note (disabled)", "&Delete",
                                                "&Properties (disabled)"};
    // One annotation that can't be removed is enough to switch Delete off for the whole set, so a
    // set is not deleted in part.
    QTest::newRow("one cannot be removed") << 2 << true << false
                                           << QStringList{"2 Annotations (disabled)", "&Open Pop-up Note (disabled)",
                                                          "&Delete (disabled)", "&Properties (disabled)"};
    // An attachment can be opened and looked at but not deleted, though no flag forbids it. The
    // Save entry carries the file's name and comes after a separator.
    QTest::newRow("one attachment") << 0 << false << true << QStringList{"Annotation (disabled)",
                                                                         "&Open Pop-up Note",
                                                                         "&Delete (disabled)",
                                                                         "&Properties",
                                                                         "-",
                                                                         "&Save 'report.txt'..."};
    // Save is offered for an attachment on its own. With a note beside it, the entry and its
    // separator are both gone.
    QTest::newRow("attachment and note: no save")
        << 1 << false << true
        << QStringList{"2 Annotations (disabled)", "&Open Pop-up Note (disabled)", "&Delete (disabled)",
                       "&Properties (disabled)"};
}

void AnnotationPopupTest::combinedMenu()
{
    QFETCH(int, notes);
    QFETCH(bool, fixedOne);
    QFETCH(bool, withAttachment);
    QFETCH(QStringList, entries);

    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, m_parent);
    if (withAttachment)
        popup.addAnnotation(attachment(1, QStringLiteral("report.txt")), 1);
    for (int i = 0; i < notes; ++i)
        popup.addAnnotation(note(0, fixedOne && i == 0 ? Annotation::DenyDelete : 0), 0);
    // The recorder is needed only from exec on, so the popup can be filled before it exists.
    MenuRecorder responder;
    popup.exec(QPoint(5, 5));
    QCOMPARE(responder.entries, entries);
}

void AnnotationPopupTest::deleteAll()
{
    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, m_parent);
    popup.addAnnotation(note(0), 0);
    popup.addAnnotation(note(0), 0);
    popup.addAnnotation(note(2), 2);
    // Taken after the three adds, so the difference further down counts deletions alone.
    const int before = undoCount();
    MenuRecorder responder;
    // The choice is compared with the entry's text, so the mnemonic's ampersand belongs to it.
    responder.choice = QStringLiteral("&Delete");
    popup.exec(QPoint(5, 5));
    QVERIFY(!m_document->page(0)->hasAnnotations());
    QVERIFY(!m_document->page(2)->hasAnnotations());
    // One undo step each.
    QCOMPARE(undoCount(), before + 3);
    // One undo brings back one annotation. It is the one on page 2, so the popup deletes in the
    // order in which the pairs were added.
    m_document->undo();
    QVERIFY(m_document->page(2)->hasAnnotations());
    QVERIFY(!m_document->page(0)->hasAnnotations());
}

void AnnotationPopupTest::perAnnotationMenu()
{
    TextAnnotation *fixed = note(0, Annotation::DenyDelete);
    FileAttachmentAnnotation *file = attachment(1, QStringLiteral("a.txt"));
    TextAnnotation *free = note(2);
    AnnotationPopup popup(m_document, AnnotationPopup::PerAnnotationMode, m_parent);
    popup.addAnnotation(fixed, 0);
    popup.addAnnotation(file, 1);
    popup.addAnnotation(free, 2);
    MenuRecorder responder;
    // Three entries carry this text, but the first two are disabled: the first note forbids
    // deleting, and the second annotation is an attachment.
    responder.choice = QStringLiteral("&Delete");
    popup.exec(QPoint(5, 5));
    // Three blocks in the order of adding, with 4, 6 and 4 entries. The attachment's block is
    // longer by a separator and the Save entry. Each title names the kind of annotation, with no
    // count as in the combined mode.
    QCOMPARE(responder.entries, (QStringList{"Pop-up Note (disabled)", "&Open Pop-up Note", "&Delete (disabled)",
                                             "&Properties", "File Attachment (disabled)", "&Open Pop-up Note",
                                             "&Delete (disabled)", "&Properties", "-", "&Save 'a.txt'...",
                                             "Pop-up Note (disabled)", "&Open Pop-up Note", "&Delete", "&Properties"}));
    // The one enabled Delete is the third note's own.
    QVERIFY(!m_document->page(2)->hasAnnotations());
    QVERIFY(m_document->page(1)->hasAnnotations());
    QVERIFY(m_document->page(0)->hasAnnotations());
}

void AnnotationPopupTest::openAndProperties()
{
    TextAnnotation *ann = note(2);
    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, m_parent);
    popup.addAnnotation(ann, 2);
    QList<QPair<Annotation *, int>> open;
    // The popup opens no note window itself. It emits the signal and leaves the rest to whoever is
    // connected, so the test just collects what arrives.
    connect(&popup, &AnnotationPopup::openAnnotationWindow, this,
            [&open](Annotation *annotation, int page) { open.append(qMakePair(annotation, page)); });
    {
        // In a scope of its own, so this recorder is gone before the scripted responder below
        // takes over.
        MenuRecorder responder;
        responder.choice = QStringLiteral("&Open Pop-up Note");
        popup.exec(QPoint(5, 5));
    }
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).first, static_cast<Annotation *>(ann));
    QCOMPARE(open.at(0).second, 2);

    // Choosing Properties leads from the menu straight into a dialog within the same exec, so two
    // answers are queued, in the order in which they will be asked for.
    VScriptedDialogResponder responder;
    VDialogResponder::Answer menu;
    menu.value = QStringLiteral("&Properties");
    responder.expect(VDialogResponder::PopupMenu, menu);
    VDialogResponder::Answer dialog;
    // Plays the user while the dialog is up: changes the author and clicks Ok. Clicking the real
    // button lets the dialog run its own applying code before the result is returned.
    dialog.interact = [](QWidget *widget) {
        widget->findChild<VLineEdit *>()->setText(QStringLiteral("Bob"));
        static_cast<VDialog *>(widget)->button(VDialog::Ok)->click();
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, dialog, QStringLiteral("AnnotsPropertiesDialog"));
    popup.exec(QPoint(5, 5));
    // Both answers were used up, which shows that the dialog really came up after the menu.
    QCOMPARE(responder.pendingAnswers(), 0);
    // Request 0 is the menu and request 1 the dialog.
    QCOMPARE(responder.requests().at(1).caption, QStringLiteral("Pop-up Note Properties"));
    QCOMPARE(ann->author(), QStringLiteral("Bob"));
    // Still 1 from the first exec: Properties must not ask for the note window as well.
    QCOMPARE(open.count(), 1);
}

void AnnotationPopupTest::saveAttachment()
{
    FileAttachmentAnnotation *file = attachment(1, QStringLiteral("a.txt"));
    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, m_parent);
    popup.addAnnotation(file, 1);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer menu;
    menu.value = QStringLiteral("&Save 'a.txt'...");
    responder.expect(VDialogResponder::PopupMenu, menu);
    const QString target = m_dir->filePath(QStringLiteral("saved.txt"));
    // Stands in for the file dialog: accepted, with the target path as its value.
    VDialogResponder::Answer where;
    where.result = QDialog::Accepted;
    where.value = target;
    responder.expect(VDialogResponder::FileDialog, where);
    popup.exec(QPoint(5, 5));
    QCOMPARE(responder.pendingAnswers(), 0);
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The bytes come from TestFile::data(), so this follows the attachment from the annotation to
    // the disk.
    QCOMPARE(saved.readAll(), QByteArray("data"));
}

void AnnotationPopupTest::captions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");

    // The numbers are the cases of the switch in captions, so a new row needs a case there too.
    QTest::newRow("pop-up note") << 0 << "Pop-up Note Properties";
    QTest::newRow("inline note") << 1 << "Inline Note Properties";
    // Both rows use a line annotation, and the number of points decides: two make a straight line,
    // three a polygon.
    QTest::newRow("two points") << 2 << "Straight Line Properties";
    QTest::newRow("more points") << 3 << "Polygon Properties";
    QTest::newRow("geometry") << 4 << "Geometry Properties";
    QTest::newRow("markup") << 5 << "Text Markup Properties";
    QTest::newRow("stamp") << 6 << "Stamp Properties";
    QTest::newRow("ink") << 7 << "Freehand Line Properties";
    QTest::newRow("caret") << 8 << "Caret Properties";
    QTest::newRow("attachment") << 9 << "File Attachment Properties";
    QTest::newRow("sound") << 10 << "Sound Properties";
    QTest::newRow("movie") << 11 << "Movie Properties";
    // 12 has no case of its own and lands in the default branch. A screen annotation has no
    // caption of its own either and gets the general one.
    QTest::newRow("screen") << 12 << "Annotation Properties";
}

void AnnotationPopupTest::captions()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);

    // This annotation is not added to the document, so the test deletes it itself at the end.
    Annotation *ann = nullptr;
    switch (kind) {
    case 0:
        ann = new TextAnnotation;
        break;
    case 1: {
        auto *text = new TextAnnotation;
        text->setTextType(TextAnnotation::InPlace);
        ann = text;
        break;
    }
    case 2:
    case 3: {
        auto *line = new LineAnnotation;
        QLinkedList<NormalizedPoint> points{NormalizedPoint(0.1, 0.1), NormalizedPoint(0.2, 0.2)};
        // The third point is the only difference between kinds 2 and 3.
        if (kind == 3)
            points << NormalizedPoint(0.3, 0.1);
        line->setLinePoints(points);
        ann = line;
        break;
    }
    case 4:
        ann = new GeomAnnotation;
        break;
    case 5:
        ann = new HighlightAnnotation;
        break;
    case 6:
        ann = new StampAnnotation;
        break;
    case 7:
        ann = new InkAnnotation;
        break;
    case 8:
        ann = new CaretAnnotation;
        break;
    case 9:
        ann = new FileAttachmentAnnotation;
        break;
    case 10:
        ann = new SoundAnnotation;
        break;
    case 11:
        ann = new MovieAnnotation;
        break;
    default:
        ann = new ScreenAnnotation;
        break;
    }
    ann->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.3, 0.3));
    AnnotsPropertiesDialog dialog(m_parent, m_document, 0, ann);
    QCOMPARE(dialog.caption(), caption);
    delete ann;
}

void AnnotationPopupTest::dialogPages()
{
    // Fixed times that differ in each field, so that the created and modified labels can't be
    // mistaken for one another.
    const QDateTime created(QDate(2023, 1, 2), QTime(8, 30, 15));
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 5, 9));
    FileAttachmentAnnotation *ann = attachment(0, QStringLiteral("x.txt"));
    ann->setCreationDate(created);
    ann->setModificationDate(modified);
    ann->setAuthor(QStringLiteral("Ada"));
    AnnotsPropertiesDialog dialog(m_parent, m_document, 0, ann);
    QCOMPARE(dialog.faceType(), VPageDialog::Tabbed);
    QStringList names;
    for (VPageWidgetItem *page : dialog.pages())
        names << page->name();
    // The "File" page comes on top of the two others because the annotation is an attachment.
    QCOMPARE(names, (QStringList{"&Appearance", "&General", "File"}));
    // The document lets no attachment be edited: shown only.
    QVERIFY(!dialog.pages().at(0)->isEnabled());
    QCOMPARE(dialog.findChild<VLineEdit *>()->text(), QStringLiteral("Ada"));
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    // The expected texts are built with the same locale object the application uses, so the test
    // does not depend on how a date is written out.
    const VLocale *locale = VGlobal::locale();
    QVERIFY2(labels.contains(QStringLiteral("&Author:")), qPrintable(labels.join(QLatin1Char('|'))));
    QVERIFY2(labels.contains(QStringLiteral("Created: ") + locale->formatDateTime(created, VLocale::LongDate, true)),
             qPrintable(labels.join(QLatin1Char('|'))));
    QVERIFY2(labels.contains(QStringLiteral("Modified: ") + locale->formatDateTime(modified, VLocale::LongDate, true)),
             qPrintable(labels.join(QLatin1Char('|'))));
    // Nothing here can be changed, so there is no Ok, Apply or Cancel, just Close.
    QCOMPARE(dialog.buttons(), VDialog::ButtonCodes(VDialog::Close));
}

void AnnotationPopupTest::notModifiable()
{
    TextAnnotation *ann = note(0, Annotation::DenyWrite);
    // A fixed date in the past, so that a write by the dialog would show as a newer one.
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 5, 9));
    ann->setModificationDate(modified);
    const int before = undoCount();
    {
        AnnotsPropertiesDialog dialog(m_parent, m_document, 0, ann);
        QCOMPARE(dialog.buttons(), VDialog::ButtonCodes(VDialog::Close));
        QCOMPARE(dialog.defaultButton(), VDialog::Close);
        QVERIFY(!dialog.pages().at(0)->isEnabled());
        QVERIFY(!dialog.findChild<VLineEdit *>()->isEnabled());
        // The dialog is closed and destroyed at the end of this block, so the checks that follow
        // also cover what its destructor might write.
        dialog.button(VDialog::Close)->click();
    }
    QCOMPARE(undoCount(), before);
    QCOMPARE(ann->modificationDate(), modified);
    QCOMPARE(ann->author(), QStringLiteral("Ada"));
}

void AnnotationPopupTest::applyIsOneStep()
{
    TextAnnotation *ann = note(0);
    const QDateTime old(QDate(2020, 1, 1), QTime(1, 2, 3));
    // Set directly on the annotation and before the undo count is taken, so it does not enter the
    // comparison.
    ann->setModificationDate(old);
    const int before = undoCount();
    AnnotsPropertiesDialog dialog(m_parent, m_document, 0, ann);
    QCOMPARE(dialog.buttons(), VDialog::Ok | VDialog::Apply | VDialog::Cancel);
    QVERIFY(dialog.pages().at(0)->isEnabled());
    // Apply starts out disabled and comes on with a change. It goes off again once the change is
    // applied, as checked further down.
    QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));
    // Two edits on different properties, so that the single undo step checked below really stands
    // for several changes.
    dialog.findChild<VLineEdit *>()->setText(QStringLiteral("Bob"));
    dialog.findChild<VColorButton *>()->setColor(Qt::red);
    QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
    // Nothing reaches the annotation before applying.
    QCOMPARE(ann->author(), QStringLiteral("Ada"));

    dialog.button(VDialog::Apply)->click();
    QCOMPARE(ann->author(), QStringLiteral("Bob"));
    QCOMPARE(ann->style().color(), QColor(Qt::red));
    QVERIFY2(ann->modificationDate() > old, qPrintable(ann->modificationDate().toString(Qt::ISODateWithMs)
                                                       + QStringLiteral(" after ") + old.toString(Qt::ISODateWithMs)));
    // Author and colour go into one step, so the user does not have to undo them one by one.
    QCOMPARE(undoCount(), before + 1);
    QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));

    m_document->undo();
    QCOMPARE(ann->author(), QStringLiteral("Ada"));
    // The modification date belongs to the same step: undoing brings back the 2020 date and does
    // not stamp a new one.
    QCOMPARE(ann->modificationDate(), old);
}

void AnnotationPopupTest::okWithoutChange()
{
    TextAnnotation *ann = note(0);
    const QDateTime old(QDate(2020, 1, 1), QTime(1, 2, 3));
    ann->setModificationDate(old);
    const int before = undoCount();
    AnnotsPropertiesDialog dialog(m_parent, m_document, 0, ann);
    // Ok applies as Apply does, but with nothing edited it must leave no undo step and must not
    // move the modification date.
    dialog.button(VDialog::Ok)->click();
    QCOMPARE(undoCount(), before);
    QCOMPARE(ann->modificationDate(), old);
}

int main(int argc, char **argv)
{
    // Set before the application and its locale exist, since they read the environment when they
    // start. The tests compare English texts.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Names a configuration of the test's own. It has to come before init calls Settings::self(),
    // so that the defaults are not set on the user's configuration.
    Settings::instance(QStringLiteral("perusaannotationpopuptestrc"));
    AnnotationPopupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "annotationpopuptest.moc"
