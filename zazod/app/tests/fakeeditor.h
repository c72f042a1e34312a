#ifndef FAKEEDITOR_H
#define FAKEEDITOR_H

// A small editor component behind the Penna interfaces for the window tests:
// documents with a URL, a name, modified and read-write state and plain text
// lines; views with a GUI client of their own and the signals the windows
// listen to. Registered with the editor chooser under "fake".

#include <penna/commandinterface.h>
#include <penna/configpage.h>
#include <penna/containerinterface.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/highlightinterface.h>
#include <penna/modificationinterface.h>
#include <penna/parameterizedsessionconfiginterface.h>
#include <penna/sessionconfiginterface.h>
#include <penna/view.h>

class QDropEvent;
class FakeEditor;

class FakeDocument : public Penna::Document, public Penna::ModificationInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::ModificationInterface)
public:
    FakeDocument(FakeEditor *editor, QObject *parent);
    ~FakeDocument() override;

    // Views the document makes get this many actions in their GUI client.
    static int s_viewActionCount;

    Penna::Editor *editor() override;
    Penna::View *createView(QWidget *parent) override;
    Penna::View *activeView() const override;
    const QList<Penna::View *> &views() const override { return m_views; }
    const QString &documentName() const override { return m_name; }
    QString mimeType() override { return QStringLiteral("text/plain"); }
    bool setEncoding(const QString &encoding) override;
    const QString &encoding() const override { return m_encoding; }
    bool documentReload() override;
    // Saves a document with a URL; an untitled one only counts the call.
    bool documentSave() override;
    bool documentSaveAs() override { return true; }
    bool startEditing() override { return true; }
    bool endEditing() override { return true; }
    QString text() const override { return m_lines.join(QLatin1Char('\n')); }
    QString text(const Penna::Range &range, bool block = false) const override;
    QChar character(const Penna::Cursor &position) const override;
    QStringList textLines(const Penna::Range &range, bool block = false) const override;
    QString line(int line) const override { return m_lines.value(line); }
    int lines() const override { return m_lines.size(); }
    Penna::Cursor documentEnd() const override;
    int totalCharacters() const override;
    int lineLength(int line) const override;
    bool setText(const QString &text) override;
    bool setText(const QStringList &text) override;
    bool clear() override;
    bool insertText(const Penna::Cursor &position, const QString &text, bool block = false) override;
    bool insertText(const Penna::Cursor &position, const QStringList &text, bool block = false) override;
    bool removeText(const Penna::Range &range, bool block = false) override;
    bool insertLine(int line, const QString &text) override;
    bool insertLines(int line, const QStringList &text) override;
    bool removeLine(int line) override;
    QString mode() const override { return QStringLiteral("Normal"); }
    QString highlightingMode() const override { return QStringLiteral("None"); }
    QStringList modes() const override { return {mode()}; }
    QStringList highlightingModes() const override { return {highlightingMode()}; }
    bool setMode(const QString &) override { return false; }
    bool setHighlightingMode(const QString &) override { return false; }
    QString highlightingModeSection(int) const override { return QString(); }
    QString modeSection(int) const override { return QString(); }

    void setModifiedOnDisk(ModifiedOnDiskReason reason) override;
    void setModifiedOnDiskWarning(bool on) override { modifiedOnDiskWarning = on ? 1 : 0; }
    void slotModifiedOnDisk(Penna::View * = nullptr) override { }

    void setReadWrite(bool readwrite = true) override;
    void setModified(bool modified) override;
    bool closeUrl() override;
    using Plexa::ReadWritePart::closeUrl;
    // As the editor's documents do, a save under another name says that the
    // URL changed.
    bool saveAs(const VUrl &url) override;

    // Renames the document as a save under another name would.
    void setDocumentName(const QString &name);
    // Gives the document a URL without reading anything from it.
    void setDocumentUrl(const VUrl &url)
    {
        setUrl(url);
        emit documentUrlChanged(this);
    }
    // How often closeUrl() ran.
    int closeUrlCalls = 0;
    // How often save(), documentSave() and documentReload() ran.
    int saveCalls = 0;
    int documentSaveCalls = 0;
    int reloadCalls = 0;
    // While set, writing the file fails.
    bool failSave = false;
    // The last setModifiedOnDiskWarning: 1 on, 0 off, -1 never called.
    int modifiedOnDiskWarning = -1;

public Q_SLOTS:
    bool save() override;

Q_SIGNALS:
    void modifiedOnDisk(Penna::Document *document, bool isModified,
                        Penna::ModificationInterface::ModifiedOnDiskReason reason) override;
    void readWriteChanged(Penna::Document *document);
    void configChanged();

protected:
    bool openFile() override;
    // Writes the lines, joined by line feeds, in UTF-8.
    bool saveFile() override;

private:
    friend class FakeView;
    FakeEditor *m_editor;
    QList<Penna::View *> m_views;
    QStringList m_lines{QString()};
    QString m_name;
    QString m_encoding = QStringLiteral("UTF-8");
    ModifiedOnDiskReason m_onDisk = OnDiskUnmodified;
};

// A fake document that also answers the highlighting interface; its normal
// text style has a font of s_normalPixelSize pixels.
class FakeHighlightDocument : public FakeDocument, public Penna::HighlightInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::ModificationInterface Penna::HighlightInterface)
public:
    FakeHighlightDocument(FakeEditor *editor, QObject *parent);

    static int s_normalPixelSize;

    Penna::Attribute::Ptr defaultStyle(const DefaultStyle ds) const override;
    QList<AttributeBlock> lineAttributes(const unsigned int) override { return {}; }
    QStringList embeddedHighlightingModes() const override { return {}; }
    QString highlightingModeAt(const Penna::Cursor &) override { return QString(); }
    Penna::Attribute::Ptr attributeAt(const Penna::Cursor &) override { return Penna::Attribute::Ptr(); }
};

// A fake document that keeps its URL in the session's document list: it
// writes "URL" into its group and opens what it reads there.
class FakeSessionDocument : public FakeDocument, public Penna::ParameterizedSessionConfigInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::ModificationInterface Penna::ParameterizedSessionConfigInterface)
public:
    FakeSessionDocument(FakeEditor *editor, QObject *parent);

    void readParameterizedSessionConfig(const VConfigGroup &config, unsigned long configParameters) override;
    void writeParameterizedSessionConfig(VConfigGroup &config, unsigned long configParameters) override;
};

class FakeView : public Penna::View, public Penna::SessionConfigInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::SessionConfigInterface)
public:
    FakeView(FakeDocument *document, QWidget *parent, int actionCount);
    ~FakeView() override;

    Penna::Document *document() const override { return m_doc; }
    QString viewMode() const override { return m_mode; }
    EditMode viewEditMode() const override { return EditInsert; }
    void setContextMenu(QMenu *menu) override { m_contextMenu = menu; }
    QMenu *contextMenu() const override { return m_contextMenu; }
    QMenu *defaultContextMenu(QMenu *menu = nullptr) const override { return menu; }
    bool setCursorPosition(Penna::Cursor position) override;
    Penna::Cursor cursorPosition() const override { return m_cursor; }
    Penna::Cursor cursorPositionVirtual() const override { return m_cursor; }
    QPoint cursorToCoordinate(const Penna::Cursor &) const override { return QPoint(-1, -1); }
    QPoint cursorPositionCoordinates() const override { return QPoint(-1, -1); }
    bool mouseTrackingEnabled() const override { return false; }
    bool setMouseTrackingEnabled(bool) override { return false; }
    using Penna::View::setSelection;
    bool setSelection(const Penna::Range &range) override;
    bool selection() const override { return m_selection.isValid(); }
    const Penna::Range &selectionRange() const override { return m_selection; }
    QString selectionText() const override { return m_doc->text(m_selection); }
    bool removeSelection() override;
    bool removeSelectionText() override { return false; }
    bool setBlockSelection(bool on) override;
    bool blockSelection() const override { return m_block; }

    // The names of the groups the view read its session settings from.
    QStringList sessionGroupsRead;
    void readSessionConfig(const VConfigGroup &config) override;
    // The names of the groups it wrote to; each gets "Fake Line" = the cursor line.
    QStringList sessionGroupsWritten;
    void writeSessionConfig(VConfigGroup &config) override;

    void setViewMode(const QString &mode);
    // Emits the view's information message.
    void sendInformation(const QString &message);

Q_SIGNALS:
    void dropEventPass(QDropEvent *event);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QMenu *m_contextMenu = nullptr;
    FakeDocument *m_doc;
    Penna::Cursor m_cursor;
    Penna::Range m_selection = Penna::Range::invalid();
    bool m_block = false;
    QString m_mode = QStringLiteral("INS");
};

// A configuration page of the fake editor; it records its applies in the
// editor's configLog as "page <number> applied".
class FakeConfigPage : public Penna::ConfigPage
{
    Q_OBJECT
public:
    FakeConfigPage(FakeEditor *editor, int number, QWidget *parent);

    void apply() override;
    void reset() override { }
    void defaults() override { }

private:
    FakeEditor *m_editor;
    int m_number;
};

class FakeEditor : public Penna::Editor, public Penna::CommandInterface, public Penna::ContainerInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::CommandInterface Penna::ContainerInterface)
public:
    explicit FakeEditor(QObject *parent = nullptr);
    ~FakeEditor() override;

    // The process-wide fake, registered with the editor chooser under "fake".
    static FakeEditor *install();

    // While set, new documents offer the highlighting interface.
    bool highlightingDocuments = false;
    // While set, new documents keep their URL in the session's document list.
    bool sessionDocuments = false;

    Penna::Document *createDocument(QObject *parent) override;
    const QList<Penna::Document *> &documents() override { return m_documents; }
    const VAboutData *aboutData() const override { return nullptr; }
    void readConfig(VConfig *) override { }
    // Records "write config" in configLog.
    void writeConfig(VConfig *) override { configLog << QStringLiteral("write config"); }
    bool configDialogSupported() const override { return false; }
    void configDialog(QWidget *) override { }
    // The editor offers this many pages, "Fake Page 1", ...; none by default.
    int configPageCount = 0;
    // What the pages and the configuration were asked, oldest first.
    QStringList configLog;
    int configPages() const override { return configPageCount; }
    Penna::ConfigPage *configPage(int number, QWidget *parent) override;
    QString configPageName(int number) const override { return QStringLiteral("Fake Page %1").arg(number + 1); }
    QString configPageFullName(int number) const override
    {
        return QStringLiteral("Fake Page %1 Options").arg(number + 1);
    }
    QIcon configPageIcon(int) const override;

    // A registry that refuses a command object when one of its words is taken.
    bool registerCommand(Penna::Command *cmd) override;
    bool unregisterCommand(Penna::Command *cmd) override;
    Penna::Command *queryCommand(const QString &cmd) const override;
    QList<Penna::Command *> commands() const override { return m_commands; }
    QStringList commandList() const override;

    void setContainer(QObject *container) override { m_container = container; }
    QObject *container() override { return m_container; }

private:
    friend class FakeDocument;
    QList<Penna::Document *> m_documents;
    QList<Penna::Command *> m_commands;
    QObject *m_container = nullptr;
};

#endif
