/*
 * Runs the dialog behind creating and editing a snippet repository. The constructor builds the
 * form, offers the editor's highlighting modes as file types and, for an existing repository,
 * copies its values into the fields. From then on the widgets hold the working state: validate()
 * switches OK and Apply as the name is typed, and nothing reaches the repository until save()
 * copies the fields back. OK goes through slotButtonClicked() and Apply through a signal, and both
 * end in save().
 */
#include "editrepository.h"

#include "snippetrepository.h"

#include "orvikglobal.h"

#include <penna/document.h>
#include <penna/editor.h>
#include <penna/editorchooser.h>

#include <vuser.h>

#include <memory>

EditRepository::EditRepository(SnippetRepository *repository, QWidget *parent)
    : VDialog(parent)
    , m_repo(repository)
{
    setButtons(Ok | Apply | Cancel);
    QWidget *form = new QWidget(this);
    setupUi(form);
    form->layout()->setContentsMargins(0, 0, 0, 0);
    setMainWidget(form);

    // OK saves in slotButtonClicked, so that a failed write keeps the dialog.
    connect(this, &VDialog::applyClicked, this, &EditRepository::save);
    connect(repoNameEdit, &QLineEdit::textEdited, this, &EditRepository::validate);

    // The file types are the highlighting modes of the editor component.
    Penna::Editor *editor = Penna::EditorChooser::editor();
    // With no editor component available, the application's own global object serves as the source
    // of modes.
    if (!editor)
        editor = ZazodGlobal::self();
    if (editor) {
        // The document exists only to be asked for its modes. It has no parent, so the unique_ptr
        // is its sole owner and frees it at the end of the block.
        std::unique_ptr<Penna::Document> document(editor->createDocument(nullptr));
        if (document)
            repoFileTypesList->addItems(document->highlightingModes());
    }
    repoFileTypesList->sortItems(Qt::AscendingOrder);
    // Must be set before the stored types are selected below: in single selection mode each
    // setSelected(true) would replace the one before.
    repoFileTypesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(repoFileTypesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditRepository::updateFileTypes);

    repoLicenseEdit->addItems(QStringList() << QStringLiteral("Artistic") << QStringLiteral("BSD")
                                            << QStringLiteral("LGPL v2+") << QStringLiteral("LGPL v3+"));
    // Index 1 is "BSD", the preselected entry; a licence stored in the repository replaces it
    // below.
    repoLicenseEdit->setCurrentIndex(1);
    repoLicenseEdit->setEditable(true);

    if (m_repo) {
        repoNameEdit->setText(m_repo->text());
        repoAuthorsEdit->setText(m_repo->authors());
        repoNamespaceEdit->setText(m_repo->completionNamespace());
        if (!m_repo->license().isEmpty()) {
            int index = repoLicenseEdit->findText(m_repo->license(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A licence outside the built-in list is added and the list sorted again, which moves
            // entries, so the index is looked up a second time. "GPL v2" lands between "BSD" and
            // "LGPL v2+", at index 2.
            if (index == -1) {
                repoLicenseEdit->addItem(m_repo->license());
                repoLicenseEdit->model()->sort(0);
                index = repoLicenseEdit->findText(m_repo->license(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            }
            repoLicenseEdit->setCurrentIndex(index);
        }
        const QStringList types = m_repo->fileTypes();
        for (int i = 0; i < repoFileTypesList->count(); ++i) {
            QListWidgetItem *item = repoFileTypesList->item(i);
            if (types.contains(item->text()))
                item->setSelected(true);
        }
        setCaption(i18n("Edit Snippet Repository %1", m_repo->text()));
    } else {
        setCaption(i18n("Create New Snippet Repository"));
        repoAuthorsEdit->setText(VUser(VUser::UseEffectiveUID).fullName());
    }

    // textEdited reports typing only, not setText(), so the initial button state has to be
    // computed here. Likewise, updateFileTypes() must run once for the case where nothing gets
    // selected and no signal arrives.
    validate();
    updateFileTypes();
    repoNameEdit->setFocus();
}

EditRepository::~EditRepository() = default;

void EditRepository::validate()
{
    // "C++" passes; an empty name or "a/b" disables both buttons, so save() is reached from them
    // only with a usable name.
    const bool valid = !repoNameEdit->text().isEmpty() && !repoNameEdit->text().contains(QLatin1Char('/'));
    enableButtonOk(valid);
    enableButtonApply(valid);
}

void EditRepository::slotButtonClicked(int button)
{
    if (button == Ok && !save())
        return;
    VDialog::slotButtonClicked(button);
}

bool EditRepository::save()
{
    // The new repository is kept in m_repo even if the write below fails, so another attempt
    // updates it instead of creating a second one.
    if (!m_repo)
        m_repo = SnippetRepository::createRepoFromName(repoNameEdit->text());
    else if (m_repo->refuseBroken())
        return false;
    m_repo->setText(repoNameEdit->text());
    m_repo->setAuthors(repoAuthorsEdit->text());
    m_repo->setLicense(repoLicenseEdit->currentText());
    m_repo->setCompletionNamespace(repoNamespaceEdit->text());
    m_repo->setFileTypes(selectedFileTypes());
    const bool saved = m_repo->save();
    // Set after saving because the name may have changed, or the dialog may have just turned from
    // creating to editing.
    setCaption(i18n("Edit Snippet Repository %1", m_repo->text()));
    return saved;
}

// Goes into the repository on save(); EditSnippet takes the first entry as the highlighting mode
// of its snippet view.
QStringList EditRepository::selectedFileTypes() const
{
    QStringList types;
    const QList<QListWidgetItem *> selected = repoFileTypesList->selectedItems();
    for (QListWidgetItem *item : selected)
        types.append(item->text());
    return types;
}

void EditRepository::updateFileTypes()
{
    const QStringList types = selectedFileTypes();
    if (types.isEmpty())
        repoFileTypesListLabel->setText(i18n("<i>leave empty for general purpose snippets</i>"));
    else
        repoFileTypesListLabel->setText(types.join(QLatin1String(", ")));
}
