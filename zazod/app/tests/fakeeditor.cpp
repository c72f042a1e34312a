#include "fakeeditor.h"

#include "pennalinetext.h"

#include <penna/command.h>
#include <penna/editorchooser.h>
#include <vaction.h>
#include <vactioncollection.h>
#include <vconfiggroup.h>
#include <vicon.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int FakeDocument::s_viewActionCount = 3;

FakeDocument::FakeDocument(FakeEditor *editor, QObject *parent)
    : Penna::Document(parent)
    , m_editor(editor)
    , m_name(QStringLiteral("Untitled"))
{
    editor->m_documents.append(this);
    setReadWrite(true);
}

FakeDocument::~FakeDocument()
{
    m_editor->m_documents.removeAll(this);
    const QList<Penna::View *> views = m_views;
    qDeleteAll(views);
}

Penna::Editor *FakeDocument::editor()
{
    return m_editor;
}

Penna::View *FakeDocument::createView(QWidget *parent)
{
    auto *view = new FakeView(this, parent, s_viewActionCount);
    emit viewCreated(this, view);
    return view;
}

Penna::View *FakeDocument::activeView() const
{
    return m_views.value(0);
}

bool FakeDocument::setEncoding(const QString &encoding)
{
    m_encoding = encoding;
    emit configChanged();
    return true;
}

QString FakeDocument::text(const Penna::Range &range, bool) const
{
    return VexaTest::LineText::text(m_lines, range);
}

QChar FakeDocument::character(const Penna::Cursor &position) const
{
    const QString l = m_lines.value(position.line());
    return position.column() >= 0 && position.column() < l.size() ? l.at(position.column()) : QChar();
}

QStringList FakeDocument::textLines(const Penna::Range &range, bool block) const
{
    return text(range, block).split(QLatin1Char('\n'));
}

Penna::Cursor FakeDocument::documentEnd() const
{
    return Penna::Cursor(m_lines.size() - 1, m_lines.last().size());
}

int FakeDocument::totalCharacters() const
{
    int count = 0;
    for (const QString &l : m_lines) {
        count += l.size();
    }
    return count;
}

int FakeDocument::lineLength(int line) const
{
    return line >= 0 && line < m_lines.size() ? m_lines.at(line).size() : -1;
}

bool FakeDocument::setText(const QString &text)
{
    m_lines = text.split(QLatin1Char('\n'));
    setModified(true);
    emit textChanged(this);
    return true;
}

bool FakeDocument::setText(const QStringList &text)
{
    return setText(text.join(QLatin1Char('\n')));
}

bool FakeDocument::clear()
{
    return setText(QString());
}

bool FakeDocument::insertText(const Penna::Cursor &position, const QString &text, bool)
{
    if (!VexaTest::LineText::insert(m_lines, position, text)) {
        return false;
    }
    setModified(true);
    emit textChanged(this);
    return true;
}

bool FakeDocument::insertText(const Penna::Cursor &position, const QStringList &text, bool block)
{
    return insertText(position, text.join(QLatin1Char('\n')), block);
}

bool FakeDocument::removeText(const Penna::Range &range, bool)
{
    if (!VexaTest::LineText::remove(m_lines, range)) {
        return false;
    }
    setModified(true);
    emit textChanged(this);
    return true;
}

bool FakeDocument::insertLine(int line, const QString &text)
{
    if (line < 0 || line > m_lines.size()) {
        return false;
    }
    m_lines.insert(line, text);
    setModified(true);
    return true;
}

bool FakeDocument::insertLines(int line, const QStringList &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!insertLine(line + i, text.at(i))) {
            return false;
        }
    }
    return true;
}

bool FakeDocument::removeLine(int line)
{
    if (line < 0 || line >= m_lines.size()) {
        return false;
    }
    m_lines.removeAt(line);
    if (m_lines.isEmpty()) {
        m_lines.append(QString());
    }
    setModified(true);
    return true;
}

void FakeDocument::setModifiedOnDisk(ModifiedOnDiskReason reason)
{
    m_onDisk = reason;
    emit modifiedOnDisk(this, reason != OnDiskUnmodified, reason);
}

void FakeDocument::setReadWrite(bool readwrite)
{
    const bool changed = readwrite != isReadWrite();
    Penna::Document::setReadWrite(readwrite);
    if (changed) {
        emit readWriteChanged(this);
    }
}

void FakeDocument::setModified(bool modified)
{
    const bool changed = modified != isModified();
    Penna::Document::setModified(modified);
    if (changed) {
        emit modifiedChanged(this);
    }
}

bool FakeDocument::documentReload()
{
    ++reloadCalls;
    return true;
}

bool FakeDocument::documentSave()
{
    ++documentSaveCalls;
    return url().isEmpty() || save();
}

bool FakeDocument::save()
{
    ++saveCalls;
    return Penna::Document::save();
}

bool FakeDocument::saveFile()
{
    if (failSave) {
        return false;
    }
    QFile file(localFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(m_lines.join(QLatin1Char('\n')).toUtf8()) >= 0;
}

bool FakeDocument::closeUrl()
{
    ++closeUrlCalls;
    return Penna::Document::closeUrl();
}

bool FakeDocument::saveAs(const VUrl &url)
{
    const VUrl before = this->url();
    const bool ok = Penna::Document::saveAs(url);
    if (this->url() != before) {
        emit documentUrlChanged(this);
    }
    return ok;
}

void FakeDocument::setDocumentName(const QString &name)
{
    m_name = name;
    emit documentNameChanged(this);
}

bool FakeDocument::openFile()
{
    QFile file(localFilePath());
    m_lines = QStringList{QString()};
    if (file.open(QIODevice::ReadOnly)) {
        QString all = QString::fromUtf8(file.readAll());
        if (all.endsWith(QLatin1Char('\n'))) {
            all.chop(1);
        }
        m_lines = all.split(QLatin1Char('\n'));
    }
    m_name = url().fileName();
    emit documentNameChanged(this);
    emit documentUrlChanged(this);
    return true;
}

FakeView::FakeView(FakeDocument *document, QWidget *parent, int actionCount)
    : Penna::View(parent)
    , m_doc(document)
{
    document->m_views.append(this);
    setFocusPolicy(Qt::StrongFocus);
    QString menu;
    for (int i = 0; i < actionCount; ++i) {
        const QString name = QStringLiteral("fake_action_%1").arg(i);
        actionCollection()->addAction(name)->setText(name);
        menu += QStringLiteral("<Action name=\"%1\"/>").arg(name);
    }
    // The two the application replaces by its own configuration dialog.
    actionCollection()->addAction(QStringLiteral("set_confdlg"));
    actionCollection()->addAction(QStringLiteral("editor_options"));
    setXML(QStringLiteral("<gui name=\"fakepart\"><MenuBar><Menu name=\"edit\">%1</Menu>"
                          "<Menu name=\"settings\"><Action name=\"set_confdlg\"/></Menu></MenuBar>"
                          "<ToolBar name=\"mainToolBar\"><Action name=\"fake_action_0\"/></ToolBar></gui>")
               .arg(menu));
}

FakeView::~FakeView()
{
    m_doc->m_views.removeAll(this);
}

bool FakeView::setCursorPosition(Penna::Cursor position)
{
    m_cursor = position;
    emit cursorPositionChanged(this, position);
    return true;
}

bool FakeView::setSelection(const Penna::Range &range)
{
    m_selection = range;
    emit selectionChanged(this);
    return true;
}

bool FakeView::removeSelection()
{
    m_selection = Penna::Range::invalid();
    emit selectionChanged(this);
    return true;
}

bool FakeView::setBlockSelection(bool on)
{
    m_block = on;
    emit selectionChanged(this);
    return true;
}

void FakeView::readSessionConfig(const VConfigGroup &config)
{
    sessionGroupsRead << config.name();
}

void FakeView::writeSessionConfig(VConfigGroup &config)
{
    sessionGroupsWritten << config.name();
    config.writeEntry("Fake Line", m_cursor.line());
}

void FakeView::setViewMode(const QString &mode)
{
    m_mode = mode;
    emit viewModeChanged(this);
}

void FakeView::sendInformation(const QString &message)
{
    emit informationMessage(this, message);
}

void FakeView::focusInEvent(QFocusEvent *event)
{
    Penna::View::focusInEvent(event);
    emit focusIn(this);
}

FakeEditor::FakeEditor(QObject *parent)
    : Penna::Editor(parent)
{
}

FakeEditor::~FakeEditor() = default;

FakeEditor *FakeEditor::install()
{
    static FakeEditor *editor = nullptr;
    if (!editor) {
        editor = new FakeEditor;
        Penna::EditorChooser::registerEditor(QStringLiteral("fake"), []() -> Penna::Editor * { return editor; });
    }
    return editor;
}

Penna::ConfigPage *FakeEditor::configPage(int number, QWidget *parent)
{
    if (number < 0 || number >= configPageCount) {
        return nullptr;
    }
    configLog << QStringLiteral("page %1 created").arg(number);
    return new FakeConfigPage(this, number, parent);
}

QIcon FakeEditor::configPageIcon(int) const
{
    return VIcon(QStringLiteral("document-properties"));
}

FakeConfigPage::FakeConfigPage(FakeEditor *editor, int number, QWidget *parent)
    : Penna::ConfigPage(parent)
    , m_editor(editor)
    , m_number(number)
{
}

void FakeConfigPage::apply()
{
    m_editor->configLog << QStringLiteral("page %1 applied").arg(m_number);
}

bool FakeEditor::registerCommand(Penna::Command *cmd)
{
    const QStringList taken = commandList();
    for (const QString &word : cmd->cmds()) {
        if (taken.contains(word)) {
            return false;
        }
    }
    m_commands.append(cmd);
    return true;
}

bool FakeEditor::unregisterCommand(Penna::Command *cmd)
{
    return m_commands.removeAll(cmd) > 0;
}

Penna::Command *FakeEditor::queryCommand(const QString &cmd) const
{
    const QString word = cmd.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    for (Penna::Command *command : m_commands) {
        if (command->cmds().contains(word)) {
            return command;
        }
    }
    return nullptr;
}

QStringList FakeEditor::commandList() const
{
    QStringList words;
    for (Penna::Command *command : m_commands) {
        words << command->cmds();
    }
    return words;
}

Penna::Document *FakeEditor::createDocument(QObject *parent)
{
    if (highlightingDocuments) {
        return new FakeHighlightDocument(this, parent);
    }
    if (sessionDocuments) {
        return new FakeSessionDocument(this, parent);
    }
    return new FakeDocument(this, parent);
}

FakeSessionDocument::FakeSessionDocument(FakeEditor *editor, QObject *parent)
    : FakeDocument(editor, parent)
{
}

void FakeSessionDocument::readParameterizedSessionConfig(const VConfigGroup &config, unsigned long)
{
    const QString url = config.readEntry("URL", QString());
    if (url.isEmpty() || !openUrl(VUrl(url))) {
        // Nothing to open: the document manager still hears that it is done.
        emit canceled(QString());
    }
}

void FakeSessionDocument::writeParameterizedSessionConfig(VConfigGroup &config, unsigned long)
{
    config.writeEntry("URL", url().url());
}

int FakeHighlightDocument::s_normalPixelSize = 23;

FakeHighlightDocument::FakeHighlightDocument(FakeEditor *editor, QObject *parent)
    : FakeDocument(editor, parent)
{
}

Penna::Attribute::Ptr FakeHighlightDocument::defaultStyle(const DefaultStyle ds) const
{
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    QFont font;
    font.setPixelSize(ds == dsNormal ? s_normalPixelSize : 5);
    attribute->setFont(font);
    return attribute;
}
