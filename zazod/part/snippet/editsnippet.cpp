/*
 * Runs the dialog that edits one snippet together with the script shared by its whole repository.
 * Each of the two tabs gets its own editor view from getViewForTab(), and the constructor fills
 * views and fields from the snippet and the repository. Edits stay in the widgets until save()
 * copies them back and writes the repository. Unsaved work is tracked in three places, the
 * modified flags of both documents and m_topBoxModified for the remaining fields, and reject()
 * consults all of them.
 */
#include "editsnippet.h"

#include "editsnippetbase.h"
#include "snippet.h"
#include "snippetrepository.h"

#include "orvikdocument.h"

#include <penna/document.h>
#include <penna/view.h>
#include <plexa/readwritepart.h>

#include <vaction.h>
#include <vactioncollection.h>
#include <vicon.h>
#include <vmessagebox.h>
#include <vmimetypetrader.h>
#include <vtoolinvocation.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

// Asks for a part that handles plain text and falls back to the application's own document class.
// The part is created with the tab as parent, so it lives as long as the tab. The caller gets the
// button back unconnected, since each tab opens different help.
QPair<Penna::View *, QToolButton *> getViewForTab(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    auto *part = VMimeTypeTrader::createPartInstanceFromQuery<Plexa::ReadWritePart>(QStringLiteral("text/plain"), tab,
                                                                                    tab);
    // This component itself, when no other is offered for plain text.
    if (!part)
        part = new ZazodDocument(true, false, false, tab, tab);
    auto *document = qobject_cast<Penna::Document *>(part);
    if (document) {
        // The text is stored through EditSnippet::save(), not as a file of its own, so the
        // editor's own save action is switched off.
        if (QAction *save = document->actionCollection()->action(QStringLiteral("file_save")))
            save->setEnabled(false);
    }
    auto *view = qobject_cast<Penna::View *>(part->widget());
    if (view)
        layout->addWidget(view);

    auto *buttons = new QHBoxLayout;
    // The stretch comes first and pushes the Help button to the trailing edge.
    buttons->addStretch();
    auto *help = new QToolButton(tab);
    help->setText(i18n("Help"));
    help->setIcon(VIcon(QStringLiteral("help-contents")));
    help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    return qMakePair(view, help);
}

EditSnippet::EditSnippet(SnippetRepository *repository, Snippet *snippet, QWidget *parent)
    : VDialog(parent)
    , m_ui(new Ui_EditSnippetBase)
    , m_repo(repository)
    , m_snippet(snippet)
{
    setButtons(Ok | Apply | Cancel);
    QWidget *form = new QWidget(this);
    m_ui->setupUi(form);
    setMainWidget(form);

    const QPair<Penna::View *, QToolButton *> snippetPair = getViewForTab(m_ui->snippetTab);
    m_snippetView = snippetPair.first;
    // A repository may list several types; the first decides the highlighting. With none, the view
    // keeps its default mode.
    if (!m_repo->fileTypes().isEmpty())
        m_snippetView->document()->setMode(m_repo->fileTypes().first());
    connect(snippetPair.second, &QToolButton::clicked, this, &EditSnippet::slotSnippetDocumentation);

    const QPair<Penna::View *, QToolButton *> scriptPair = getViewForTab(m_ui->scriptTab);
    m_scriptView = scriptPair.first;
    m_scriptView->document()->setMode(QStringLiteral("JavaScript"));
    m_scriptView->document()->setText(m_repo->script());
    // Loading the script is not an edit by the user; without this reset, reject() could ask about
    // unsaved changes in an untouched dialog.
    m_scriptView->document()->setModified(false);
    connect(scriptPair.second, &QToolButton::clicked, this, &EditSnippet::slotScriptDocumentation);

    m_ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->formLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->snippetShortcutWidget->layout()->setContentsMargins(0, 0, 0, 0);

    // OK saves in slotButtonClicked, so that a failed write keeps the dialog.
    connect(this, &VDialog::applyClicked, this, &EditSnippet::save);
    connect(m_ui->snippetNameEdit, &QLineEdit::textEdited, this, &EditSnippet::topBoxModified);
    connect(m_ui->snippetNameEdit, &QLineEdit::textEdited, this, &EditSnippet::validate);
    connect(m_ui->snippetArgumentsEdit, &QLineEdit::textEdited, this, &EditSnippet::topBoxModified);
    connect(m_ui->snippetPostfixEdit, &QLineEdit::textEdited, this, &EditSnippet::topBoxModified);
    connect(m_ui->snippetPrefixEdit, &QLineEdit::textEdited, this, &EditSnippet::topBoxModified);
    connect(m_ui->snippetShortcutWidget, &VShortcutWidget::shortcutChanged, this, &EditSnippet::topBoxModified);
    // The text counts for validity too, so typing the first character or deleting the last one
    // must update the buttons.
    connect(m_snippetView->document(), &Penna::Document::textChanged, this, &EditSnippet::validate);

    if (m_snippet) {
        setCaption(i18n("Edit Snippet %1 in %2", m_snippet->text(), m_repo->text()));
        m_ui->snippetArgumentsEdit->setText(m_snippet->arguments());
        m_ui->snippetNameEdit->setText(m_snippet->text());
        m_ui->snippetPostfixEdit->setText(m_snippet->postfix());
        m_ui->snippetPrefixEdit->setText(m_snippet->prefix());
        m_snippetView->document()->setText(m_snippet->snippet());
        m_ui->snippetShortcutWidget->setShortcut(VShortcut(m_snippet->action()->shortcuts(VAction::ActiveShortcut)));
        m_snippetView->document()->setModified(false);
        // Cleared after the fields are filled, because topBoxModified() is already connected while
        // setShortcut() runs.
        m_topBoxModified = false;
    } else {
        setCaption(i18n("Create New Snippet in Repository %1", m_repo->text()));
    }

    validate();
    m_ui->snippetNameEdit->setFocus();
    // Opens 200 pixels taller than the size hint, at the hinted width, leaving more room for the
    // editor views.
    setInitialSize(sizeHint() + QSize(0, 200));
}

EditSnippet::~EditSnippet()
{
    // form() hands out this same pointer, so callers must not use it once the dialog is gone.
    delete m_ui;
}

// Lets a caller preset the text. Unlike the constructor, it does not reset the document's modified
// flag, so the preset can count as an unsaved change.
void EditSnippet::setSnippetText(const QString &text)
{
    m_snippetView->document()->setText(text);
    validate();
}

void EditSnippet::validate()
{
    const QString name = m_ui->snippetNameEdit->text();
    // Both a name and a text are required; the check for spaces runs only when both are there.
    bool valid = !name.isEmpty() && !m_snippetView->document()->isEmpty();
    if (valid) {
        bool spaces = false;
        // isSpace() also matches tabs and other Unicode white space. "for loop" shows the message
        // and disables the buttons, "for_loop" hides it and enables them.
        for (const QChar c : name)
            spaces = spaces || c.isSpace();
        if (spaces) {
            m_ui->messageWidget->setText(i18n("Snippet name cannot contain spaces"));
            m_ui->messageWidget->animatedShow();
            valid = false;
        } else {
            m_ui->messageWidget->animatedHide();
        }
    }
    enableButtonOk(valid);
    enableButtonApply(valid);
}

void EditSnippet::topBoxModified()
{
    m_topBoxModified = true;
}

void EditSnippet::slotButtonClicked(int button)
{
    // A failed save returns before the base class sees the click, which keeps the dialog open.
    // Other buttons go straight on; Apply reaches save() through its signal.
    if (button == Ok && !save())
        return;
    VDialog::slotButtonClicked(button);
}

bool EditSnippet::save()
{
    // Before anything is added to a repository that cannot be written.
    if (m_repo->refuseBroken())
        return false;
    // Creation happens once: m_snippet stays set, so a later Apply or OK updates the same row
    // instead of appending another.
    if (!m_snippet) {
        m_snippet = new Snippet;
        m_repo->appendRow(m_snippet);
    }
    m_snippet->setArguments(m_ui->snippetArgumentsEdit->text());
    m_snippet->setSnippet(m_snippetView->document()->text());
    m_snippetView->document()->setModified(false);
    m_snippet->setText(m_ui->snippetNameEdit->text());
    m_snippet->setPostfix(m_ui->snippetPostfixEdit->text());
    m_snippet->setPrefix(m_ui->snippetPrefixEdit->text());
    // The shortcut is stored as both the active and the default one, so the two stay equal.
    m_snippet->action()->setShortcuts(m_ui->snippetShortcutWidget->shortcut().toList(),
                                      VAction::ShortcutTypes(VAction::ActiveShortcut | VAction::DefaultShortcut));
    // The script belongs to the repository, so saving one snippet also replaces the script that
    // its other snippets share.
    m_repo->setScript(m_scriptView->document()->text());
    m_scriptView->document()->setModified(false);
    m_topBoxModified = false;
    const bool saved = m_repo->save();
    // Reflects a changed name, and replaces the "Create New Snippet" caption after the first save.
    setCaption(i18n("Edit Snippet %1 in %2", m_snippet->text(), m_repo->text()));
    return saved;
}

void EditSnippet::reject()
{
    // Any one of the three is enough to ask: a changed prefix sets only the first, an edited
    // script only the last.
    if (m_topBoxModified || m_snippetView->document()->isModified() || m_scriptView->document()->isModified()) {
        const int answer = VMessageBox::warningContinueCancel(
            QApplication::activeWindow(),
            i18n("The snippet contains unsaved changes. Do you want to continue and lose all changes?"),
            i18n("Warning - Unsaved Changes"));
        // Cancel here refers to the question, not the dialog: it returns to editing with
        // everything intact. Continue falls through and drops the changes.
        if (answer == VMessageBox::Cancel)
            return;
    }
    VDialog::reject();
}

void EditSnippet::slotSnippetDocumentation()
{
    VToolInvocation::invokeHelp(QStringLiteral("zazod-application-plugin-snippets"), QStringLiteral("zazod"));
}

// Connected to the Help button of the script tab, while the snippet tab's button has its own slot
// with a different topic.
void EditSnippet::slotScriptDocumentation()
{
    VToolInvocation::invokeHelp(QStringLiteral("dev-scripting-api"), QStringLiteral("zazod"));
}
