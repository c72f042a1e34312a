// The document, view and extension interfaces: reaching each extension by its
// identifier, the helpers the interfaces implement themselves, messages,
// the editor chooser and the completion defaults.

#include "pennalinetext.h"
#include "pennatest.h"

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>
#include <penna/commandinterface.h>
#include <penna/configinterface.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/editorchooser.h>
#include <penna/highlightinterface.h>
#include <penna/markinterface.h>
#include <penna/message.h>
#include <penna/messageinterface.h>
#include <penna/modificationinterface.h>
#include <penna/searchinterface.h>
#include <penna/templateinterface2.h>
#include <penna/view.h>

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// A document over a list of lines, with two extension interfaces.
class LinesDocument : public Penna::Document, public Penna::ModificationInterface, public Penna::ConfigInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::ModificationInterface Penna::ConfigInterface)
public:
    // Holds one string per line, without the line breaks. It starts with a single empty line and
    // clear() restores that state, because documentEnd() calls last(), which must not be used on
    // an empty list.
    QStringList m_lines{QString()};
    // Not owned: SimpleView adds itself in its constructor and takes itself out in its destructor.
    QList<Penna::View *> m_views;
    QString m_name = QStringLiteral("Untitled");
    QString m_encoding = QStringLiteral("UTF-8");
    // Number of edits currently open; it is back at 0 once each startEditing() has been matched by
    // an endEditing().
    int editDepth = 0;
    // Deepest nesting reached so far. It is not lowered again, so a test can tell after the fact
    // that an edit was opened.
    int maxDepth = 0;

    Penna::Editor *editor() override { return nullptr; }
    Penna::View *createView(QWidget *) override { return nullptr; }
    // value(0) gives a null pointer while no view is registered, where at(0) would assert.
    Penna::View *activeView() const override { return m_views.value(0); }
    const QList<Penna::View *> &views() const override { return m_views; }
    const QString &documentName() const override { return m_name; }
    QString mimeType() override { return QStringLiteral("text/plain"); }
    bool setEncoding(const QString &e) override
    {
        m_encoding = e;
        return true;
    }
    const QString &encoding() const override { return m_encoding; }
    bool documentReload() override { return false; }
    bool documentSave() override { return false; }
    bool documentSaveAs() override { return false; }
    bool startEditing() override
    {
        // The increment comes first, so the depth just entered is the one compared: the first
        // start records 1.
        maxDepth = qMax(maxDepth, ++editDepth);
        return true;
    }
    bool endEditing() override
    {
        --editDepth;
        return true;
    }
    QString text() const override { return m_lines.join(QLatin1Char('\n')); }
    QString text(const Penna::Range &range, bool) const override { return VexaTest::LineText::text(m_lines, range); }
    QChar character(const Penna::Cursor &c) const override
    {
        // value() returns an empty string for a line that does not exist, so the column check
        // below fails and a null QChar comes back.
        const QString l = m_lines.value(c.line());
        return c.column() >= 0 && c.column() < l.size() ? l.at(c.column()) : QChar();
    }
    QStringList textLines(const Penna::Range &range, bool block) const override
    {
        return text(range, block).split(QLatin1Char('\n'));
    }
    QString line(int l) const override { return m_lines.value(l); }
    int lines() const override { return m_lines.size(); }
    // The end is the column after the last character: "hello\nabc" ends at (1, 3).
    Penna::Cursor documentEnd() const override { return Penna::Cursor(m_lines.size() - 1, m_lines.last().size()); }
    // The joined text is measured, so each line break counts as one character: "hello\nabc" gives
    // 5 + 1 + 3 = 9.
    int totalCharacters() const override { return text().size(); }
    // An empty line has length 0, so -1 is what tells a missing line apart from it.
    int lineLength(int l) const override { return l >= 0 && l < m_lines.size() ? m_lines.at(l).size() : -1; }
    // split() keeps empty parts: an empty text still gives one empty line, and a trailing break
    // gives an empty last line.
    bool setText(const QString &t) override
    {
        m_lines = t.split(QLatin1Char('\n'));
        return true;
    }
    // Joining and splitting again means that an entry with a break inside becomes several lines,
    // and an empty list becomes one empty line.
    bool setText(const QStringList &t) override { return setText(t.join(QLatin1Char('\n'))); }
    bool clear() override
    {
        m_lines = QStringList{QString()};
        return true;
    }
    // The block flag is ignored, so block insertion takes the same path as a plain one.
    bool insertText(const Penna::Cursor &c, const QString &t, bool) override
    {
        return VexaTest::LineText::insert(m_lines, c, t);
    }
    bool insertText(const Penna::Cursor &c, const QStringList &t, bool block) override
    {
        return insertText(c, t.join(QLatin1Char('\n')), block);
    }
    bool removeText(const Penna::Range &r, bool) override { return VexaTest::LineText::remove(m_lines, r); }
    bool insertLine(int l, const QString &t) override
    {
        m_lines.insert(l, t);
        return true;
    }
    bool insertLines(int l, const QStringList &t) override
    {
        // Each line goes one further down than the one before; inserting them all at l would
        // reverse their order.
        for (int i = 0; i < t.size(); ++i)
            m_lines.insert(l + i, t.at(i));
        return true;
    }
    bool removeLine(int l) override
    {
        m_lines.removeAt(l);
        return true;
    }
    QString mode() const override { return QStringLiteral("Normal"); }
    QString highlightingMode() const override { return QStringLiteral("None"); }
    QStringList modes() const override { return {QStringLiteral("Normal")}; }
    QStringList highlightingModes() const override { return {QStringLiteral("None")}; }
    bool setMode(const QString &) override { return false; }
    bool setHighlightingMode(const QString &) override { return false; }
    QString highlightingModeSection(int) const override { return QString(); }
    QString modeSection(int) const override { return QString(); }

    void setModifiedOnDisk(ModifiedOnDiskReason) override { }
    void setModifiedOnDiskWarning(bool) override { }
    void slotModifiedOnDisk(Penna::View *) override { }
    QStringList configKeys() const override { return {QStringLiteral("backup-on-save-local")}; }
    QVariant configValue(const QString &) override { return QVariant(); }
    void setConfigValue(const QString &, const QVariant &) override { }

Q_SIGNALS:
    // Overrides the interface's virtual function with a real signal. The moc-generated body emits
    // it, so a call through a ModificationInterface pointer reaches connected receivers.
    void modifiedOnDisk(Penna::Document *document, bool isModified,
                        Penna::ModificationInterface::ModifiedOnDiskReason reason) override;

protected:
    bool openFile() override { return false; }
    bool saveFile() override { return false; }
};

// A view over a document with a settable cursor and selection.
class SimpleView : public Penna::View
{
    Q_OBJECT
public:
    // Registers the view with the document, and the destructor uses m_doc again, so the document
    // must outlive the view. The tests declare the document first, which makes the view go first
    // at the end of the scope.
    explicit SimpleView(LinesDocument *doc)
        : m_doc(doc)
    {
        doc->m_views << this;
    }
    ~SimpleView() override { m_doc->m_views.removeAll(this); }
    LinesDocument *m_doc;
    Penna::Cursor m_cursor;
    // Doubles as the selection flag: selection() tests just the validity of this range, and
    // removeSelection() makes it invalid again while leaving the text alone.
    Penna::Range m_selection = Penna::Range::invalid();

    Penna::Document *document() const override { return m_doc; }
    QString viewMode() const override { return QStringLiteral("INS"); }
    EditMode viewEditMode() const override { return EditInsert; }
    void setContextMenu(QMenu *) override { }
    QMenu *contextMenu() const override { return nullptr; }
    QMenu *defaultContextMenu(QMenu *menu) const override { return menu; }
    bool setCursorPosition(Penna::Cursor c) override
    {
        m_cursor = c;
        return true;
    }
    Penna::Cursor cursorPosition() const override { return m_cursor; }
    Penna::Cursor cursorPositionVirtual() const override { return m_cursor; }
    QPoint cursorToCoordinate(const Penna::Cursor &) const override { return QPoint(-1, -1); }
    QPoint cursorPositionCoordinates() const override { return QPoint(-1, -1); }
    bool mouseTrackingEnabled() const override { return false; }
    bool setMouseTrackingEnabled(bool) override { return false; }
    using Penna::View::setSelection;
    // The using declaration above keeps the overload with position and length visible, which this
    // override would otherwise hide. That overload works out a range and finishes by calling this
    // one, so its result can be read from selectionRange().
    bool setSelection(const Penna::Range &r) override
    {
        m_selection = r;
        return true;
    }
    bool selection() const override { return m_selection.isValid(); }
    const Penna::Range &selectionRange() const override { return m_selection; }
    QString selectionText() const override { return m_doc->text(m_selection, false); }
    bool removeSelection() override
    {
        m_selection = Penna::Range::invalid();
        return true;
    }
    bool removeSelectionText() override { return false; }
    bool setBlockSelection(bool) override { return false; }
    bool blockSelection() const override { return false; }
};

// Fills in the functions an editor must have with fixed answers. The chooser test needs just the
// addresses of two such objects and the settings that Penna::Editor keeps itself.
class StubEditor : public Penna::Editor
{
    Q_OBJECT
public:
    // A member because documents() returns a reference, which needs a list that lives as long as
    // the editor.
    QList<Penna::Document *> docs;
    Penna::Document *createDocument(QObject *) override { return nullptr; }
    const QList<Penna::Document *> &documents() override { return docs; }
    const VAboutData *aboutData() const override { return nullptr; }
    void readConfig(VConfig *) override { }
    void writeConfig(VConfig *) override { }
    bool configDialogSupported() const override { return false; }
    void configDialog(QWidget *) override { }
    int configPages() const override { return 0; }
    Penna::ConfigPage *configPage(int, QWidget *) override { return nullptr; }
    QString configPageName(int) const override { return QString(); }
    QString configPageFullName(int) const override { return QString(); }
    QIcon configPageIcon(int) const override { return QIcon(); }
};

// Left empty on purpose of the checks below: calls on it run the implementations the interface
// brings along.
class Controller : public Penna::CodeCompletionModelControllerInterface4
{
};

// Overrides data() alone, so the row, column and index answers checked in completionModelShape()
// come from the base model.
class ListModel : public Penna::CodeCompletionModel
{
public:
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
};
}

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills a
// table, and the slot of the same name without the ending runs once per row.
class InterfacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extensionsByIdentifier_data()
    {
        QTest::addColumn<QByteArray>("identifier");
        QTest::addColumn<bool>("offered");

        QTest::newRow("modification") << QByteArray("org.vexa.Penna.ModificationInterface") << true;
        QTest::newRow("config") << QByteArray("org.vexa.Penna.ConfigInterface") << true;
        // This row and the next use identifiers that interfaceIdentifiers() shows to be declared,
        // but LinesDocument does not list them in Q_INTERFACES, so the lookup must give null.
        QTest::newRow("marks not offered") << QByteArray("org.vexa.Penna.MarkInterface") << false;
        QTest::newRow("messages not offered") << QByteArray("org.vexa.Penna.MessageInterface") << false;
        QTest::newRow("unknown name") << QByteArray("org.vexa.Penna.NoSuchInterface") << false;
    }

    void extensionsByIdentifier()
    {
        QFETCH(QByteArray, identifier);
        QFETCH(bool, offered);

        LinesDocument doc;
        // The moc-generated lookup compares the string with the class names and with the
        // identifiers from Q_INTERFACES. It returns a pointer to the matching base part of the
        // object, or null.
        void *found = doc.qt_metacast(identifier.constData());
        QCOMPARE(found != nullptr, offered);
        if (identifier == "org.vexa.Penna.ModificationInterface") {
            // The inner cast matters. With several base classes, the interface part lies at
            // another address than the document itself, so turning &doc straight into void * would
            // give a pointer that does not match.
            QCOMPARE(found, static_cast<void *>(static_cast<Penna::ModificationInterface *>(&doc)));
            QCOMPARE(qobject_cast<Penna::ModificationInterface *>(&doc),
                     static_cast<Penna::ModificationInterface *>(&doc));
        }
        if (identifier == "org.vexa.Penna.ConfigInterface") {
            QCOMPARE(found, static_cast<void *>(static_cast<Penna::ConfigInterface *>(&doc)));
        }
        // The interface's signal is the document's own signal.
        QSignalSpy onDisk(
            &doc, SIGNAL(modifiedOnDisk(Penna::Document *, bool, Penna::ModificationInterface::ModifiedOnDiskReason)));
        // The signal was given as a string and is looked up at run time, so a signature that
        // differs from the declared one shows up here and not when compiling.
        QVERIFY(onDisk.isValid());
        // Called through the interface on purpose, to show that the virtual call ends in the
        // signal the spy is connected to.
        static_cast<Penna::ModificationInterface *>(&doc)->modifiedOnDisk(&doc, true,
                                                                          Penna::ModificationInterface::OnDiskDeleted);
        QCOMPARE(onDisk.count(), 1);
        // Every document is a read-write part as well.
        QVERIFY(qobject_cast<Plexa::ReadWritePart *>(&doc));
    }

    // qobject_interface_iid() returns the string given to Q_DECLARE_INTERFACE, so each row sets
    // the declared identifier against one written out by hand. Changing either alone makes the row
    // fail.
    void interfaceIdentifiers_data()
    {
        QTest::addColumn<QByteArray>("declared");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("marks") << QByteArray(qobject_interface_iid<Penna::MarkInterface *>())
                               << QByteArray("org.vexa.Penna.MarkInterface");
        QTest::newRow("messages") << QByteArray(qobject_interface_iid<Penna::MessageInterface *>())
                                  << QByteArray("org.vexa.Penna.MessageInterface");
        QTest::newRow("commands") << QByteArray(qobject_interface_iid<Penna::CommandInterface *>())
                                  << QByteArray("org.vexa.Penna.CommandInterface");
        QTest::newRow("search") << QByteArray(qobject_interface_iid<Penna::SearchInterface *>())
                                << QByteArray("org.vexa.Penna.SearchInterface");
        QTest::newRow("highlight") << QByteArray(qobject_interface_iid<Penna::HighlightInterface *>())
                                   << QByteArray("org.vexa.Penna.HighlightInterface");
        QTest::newRow("templates 2") << QByteArray(qobject_interface_iid<Penna::TemplateInterface2 *>())
                                     << QByteArray("org.vexa.Penna.TemplateInterface2");
        QTest::newRow("controller 4") << QByteArray(
            qobject_interface_iid<Penna::CodeCompletionModelControllerInterface4 *>())
                                      << QByteArray("org.vexa.Penna.CodeCompletionModelControllerInterface4");
    }

    void interfaceIdentifiers()
    {
        QFETCH(QByteArray, declared);
        QFETCH(QByteArray, expected);
        QCOMPARE(declared, expected);
    }

    // Pins enumerators to their numbers. Inserting or reordering values in one of these
    // enumerations compiles without complaint but shifts the numbers, and then fails here.
    void storedNumbers()
    {
        QCOMPARE(int(Penna::MarkInterface::markType01), 1);
        // Bit 31 is set, which a signed 32-bit int would show as a negative number, so this one is
        // compared unsigned.
        QCOMPARE(uint(Penna::MarkInterface::markType32), 0x80000000u);
        QCOMPARE(int(Penna::ModificationInterface::OnDiskDeleted), 3);
        QCOMPARE(int(Penna::Message::Error), 3);
        QCOMPARE(int(Penna::Message::TopInView), 2);
        // The Search values checked here are different powers of two, so they can be combined
        // without overlapping: Regex with CaseInsensitive gives 2 + 16 = 18.
        QCOMPARE(int(Penna::Search::Regex), 2);
        QCOMPARE(int(Penna::Search::CaseInsensitive), 16);
        QCOMPARE(int(Penna::Search::Backwards), 32);
        QCOMPARE(int(Penna::Search::EscapeSequences), 1024);
        QCOMPARE(int(Penna::Search::WholeWords), 2048);
        QCOMPARE(int(Penna::CodeCompletionModel::PropertiesRole), 32);
        QCOMPARE(int(Penna::CodeCompletionModel::MinorItemRole), 48);
        QCOMPARE(int(Penna::HighlightInterface::dsError), 13);
    }

    void documentHelpers_data()
    {
        QTest::addColumn<Penna::Cursor>("position");
        QTest::addColumn<bool>("inText");

        QTest::newRow("start") << Penna::Cursor(0, 0) << true;
        // Column 5 lies behind the "o" and still counts as inside the text, since a cursor stands
        // between characters; column 6 in the next row does not.
        QTest::newRow("line end") << Penna::Cursor(0, 5) << true;
        QTest::newRow("past line end") << Penna::Cursor(0, 6) << false;
        QTest::newRow("last line") << Penna::Cursor(1, 3) << true;
        QTest::newRow("past last line") << Penna::Cursor(2, 0) << false;
        QTest::newRow("invalid") << Penna::Cursor::invalid() << false;
        QTest::newRow("negative column") << Penna::Cursor(0, -1) << false;
    }

    void documentHelpers()
    {
        QFETCH(Penna::Cursor, position);
        QFETCH(bool, inText);

        LinesDocument doc;
        doc.setText(QStringLiteral("hello\nabc"));
        QCOMPARE(doc.cursorInText(position), inText);
        QCOMPARE(doc.endOfLine(1), Penna::Cursor(1, 3));
        QCOMPARE(doc.endOfLine(2), Penna::Cursor::invalid());
        QCOMPARE(doc.endOfLine(-1), Penna::Cursor::invalid());
        QVERIFY(!doc.isEmpty());
        // One empty line remains after clear(), and isEmpty() must accept that as an empty
        // document.
        doc.clear();
        QVERIFY(doc.isEmpty());
    }

    void replaceTextIsOneEdit()
    {
        LinesDocument doc;
        doc.setText(QStringLiteral("hello world"));
        // Columns 6 to 11 cover "world", the end column being exclusive.
        QVERIFY(doc.replaceText(Penna::Range(0, 6, 0, 11), QStringLiteral("there")));
        QCOMPARE(doc.text(), QStringLiteral("hello there"));
        // A maximum of 1 shows that an edit was opened and that no second one was nested in it.
        // The depth of 0 on the next line shows that it was closed.
        QCOMPARE(doc.maxDepth, 1);
        QCOMPARE(doc.editDepth, 0);
        QVERIFY(!doc.replaceText(Penna::Range(3, 0, 3, 2), QStringLiteral("x")));
        QCOMPARE(doc.editDepth, 0);
    }

    void viewSelectionByLength_data()
    {
        QTest::addColumn<Penna::Cursor>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<Penna::Range>("selection");

        QTest::newRow("inside a line") << Penna::Cursor(0, 1) << 3 << true << true << Penna::Range(0, 1, 0, 4);
        QTest::newRow("over a line end") << Penna::Cursor(0, 3) << 4 << true << true << Penna::Range(0, 3, 1, 1);
        // Without wrapping, 3 + 9 = 12 is cut to the line length, 5.
        QTest::newRow("no wrap stops at the end")
            << Penna::Cursor(0, 3) << 9 << false << true << Penna::Range(0, 3, 0, 5);
        QTest::newRow("backwards over a line end")
            << Penna::Cursor(1, 1) << -3 << true << true << Penna::Range(0, 4, 1, 1);
        QTest::newRow("past the document end") << Penna::Cursor(1, 0) << 50 << true << true << Penna::Range(1, 0, 1, 3);
        QTest::newRow("invalid start") << Penna::Cursor(-1, -1) << 2 << true << false << Penna::Range::invalid();
        QTest::newRow("start outside the text") << Penna::Cursor(5, 0) << 2 << true << false << Penna::Range::invalid();
    }

    void viewSelectionByLength()
    {
        QFETCH(Penna::Cursor, position);
        QFETCH(int, length);
        QFETCH(bool, wrap);
        QFETCH(bool, accepted);
        QFETCH(Penna::Range, selection);

        LinesDocument doc;
        doc.setText(QStringLiteral("hello\nabc"));
        SimpleView view(&doc);
        // Runs the arithmetic in Penna::View, which hands its range to SimpleView. When the call
        // is refused nothing is stored, so the selection keeps its initial invalid range, as the
        // last two rows expect.
        QCOMPARE(view.setSelection(position, length, wrap), accepted);
        QCOMPARE(view.selectionRange(), selection);
    }

    void messageCloses()
    {
        // QPointer turns null when the object is deleted, which lets the test watch the message
        // delete itself without touching freed memory.
        QPointer<Penna::Message> message = new Penna::Message(QStringLiteral("The file is still loading."),
                                                              Penna::Message::Information);
        QSignalSpy closed(message.data(), &Penna::Message::closed);
        auto *keep = new QAction(QStringLiteral("Keep"), nullptr);
        auto *abort = new QAction(QStringLiteral("&Abort Loading"), nullptr);
        // With false, triggering the action leaves the message open; the next call uses the
        // default, which closes it.
        message->addAction(keep, false);
        message->addAction(abort);
        message->setPosition(Penna::Message::TopInView);
        message->setAutoHide(-1);
        // The actions come back in the order they were added.
        QCOMPARE(message->actions(), (QList<QAction *>{keep, abort}));
        keep->trigger();
        // No event loop runs here, so deferred deletions are carried out by hand. Without this
        // step, a deletion wrongly requested by "Keep" would still be pending and the next check
        // would pass anyway.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(message);
        abort->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!message, "an action added as closing closes the message");
        // The count is taken over both triggers, so it also shows that "Keep" did not emit the
        // signal.
        QCOMPARE(closed.count(), 1);
        // The actions belong to whoever showed the message.
        delete keep;
        delete abort;
    }

    void editorChooser()
    {
        // Registrations are shared through static functions, so this expects that nothing
        // registered an editor earlier in the process.
        QVERIFY(!Penna::EditorChooser::editor());
        StubEditor first;
        StubEditor second;
        // The factories capture local objects by reference, so both must be unregistered before
        // this function returns.
        Penna::EditorChooser::registerEditor(QStringLiteral("first"), [&first]() { return &first; });
        Penna::EditorChooser::registerEditor(QStringLiteral("second"), [&second]() { return &second; });
        // Without a name, the editor registered first is chosen.
        QCOMPARE(Penna::EditorChooser::editor(), &first);
        QCOMPARE(Penna::EditorChooser::editor(QStringLiteral("second")), &second);
        // An unknown name falls back to the first editor; passing false on the next line turns the
        // fallback off and gives null.
        QCOMPARE(Penna::EditorChooser::editor(QStringLiteral("third")), &first);
        QVERIFY(!Penna::EditorChooser::editor(QStringLiteral("third"), false));
        Penna::EditorChooser::unregisterEditor(QStringLiteral("first"));
        Penna::EditorChooser::unregisterEditor(QStringLiteral("second"));
        QCOMPARE(Penna::EditorChooser::editorNames(), QStringList());

        // StubEditor overrides neither the encoding nor the simple mode functions, so these lines
        // check what the base class stores and its default.
        first.setDefaultEncoding(QStringLiteral("ISO-8859-15"));
        QCOMPARE(first.defaultEncoding(), QStringLiteral("ISO-8859-15"));
        QVERIFY(!first.simpleMode());
    }

    void completionDefaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Penna::Cursor>("position");
        QTest::addColumn<Penna::Range>("range");
        QTest::addColumn<QString>("filter");

        // The word starts after the blank at column 4 and runs from 5 to 12, so the underscore
        // counts as part of it.
        QTest::newRow("word before the cursor")
            << "call foo_bar" << Penna::Cursor(0, 12) << Penna::Range(0, 5, 0, 12) << "foo_bar";
        // "beta" covers columns 6 to 10, but the range stops at the cursor in column 8: the rest
        // of the word belongs to neither the range nor the filter.
        QTest::newRow("inside a word") << "alpha beta" << Penna::Cursor(0, 8) << Penna::Range(0, 6, 0, 8) << "be";
        // No word touches the cursor from the left, which gives an empty but valid range at the
        // cursor instead of an invalid one.
        QTest::newRow("after a blank") << "alpha " << Penna::Cursor(0, 6) << Penna::Range(0, 6, 0, 6) << "";
        QTest::newRow("digits count") << "x1 y22" << Penna::Cursor(0, 6) << Penna::Range(0, 3, 0, 6) << "y22";
    }

    void completionDefaults()
    {
        QFETCH(QString, text);
        QFETCH(Penna::Cursor, position);
        QFETCH(Penna::Range, range);
        QFETCH(QString, filter);

        LinesDocument doc;
        doc.setText(text);
        SimpleView view(&doc);
        // The abort checks take no position, so the cursor has to be placed in the view before
        // them.
        view.setCursorPosition(position);
        Controller controller;
        QCOMPARE(controller.completionRange(&view, position), range);
        QCOMPARE(controller.filterString(&view, range, position), filter);
        // The start stays fixed and the end follows the cursor.
        QCOMPARE(controller.updateCompletionRange(&view, range), Penna::Range(range.start(), position));
        QVERIFY(!controller.shouldAbortCompletion(&view, range, filter));
        // The blank in the added text makes the filter more than one word, which ends the
        // completion.
        QVERIFY(controller.shouldAbortCompletion(&view, range, filter + QStringLiteral(" x")));
        // Puts the cursor one column before the range, which must abort. For a range starting at
        // column 0 this would be column -1, so the check below is skipped in that case.
        view.setCursorPosition(Penna::Cursor(0, range.start().column() - 1));
        if (range.start().column() > 0) {
            QVERIFY(controller.shouldAbortCompletion(&view, range, filter));
        }
        // The same text starts a completion or not depending on the third argument alone; a blank
        // does not start one even when that argument is true.
        QVERIFY(controller.shouldStartCompletion(&view, QStringLiteral("a"), true, position));
        QVERIFY(!controller.shouldStartCompletion(&view, QStringLiteral("a"), false, position));
        QVERIFY(!controller.shouldStartCompletion(&view, QStringLiteral(" "), true, position));
        QVERIFY(!controller.shouldHideItemsWithEqualNames());
        // A null view must give an invalid range and not a crash.
        QVERIFY(!controller.completionRange(nullptr, position).isValid());
    }

    void completionModelShape()
    {
        ListModel model;
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.rowCount(), 0);
        model.setRowCount(3);
        QCOMPARE(model.rowCount(), 3);
        // With 3 rows and 6 columns, (2, 5) is the last cell; the following lines step just
        // outside it at each limit.
        QVERIFY(model.index(2, 5).isValid());
        QVERIFY(!model.index(3, 0).isValid());
        QVERIFY(!model.index(0, 6).isValid());
        QVERIFY(!model.index(-1, 0).isValid());
        // The list is flat: an item has no child rows, although the model itself has 3.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QVERIFY(!model.hasGroups());
        // A negative count is treated as 0, and the earlier 3 rows are gone.
        model.setRowCount(-4);
        QCOMPARE(model.rowCount(), 0);
    }
};

// Creates the application object that SimpleView, being a widget, needs. The include after it
// brings in the moc code, since the classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(InterfacesTest)

#include "interfacestest.moc"
