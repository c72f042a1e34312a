/*
 * Fills the editor combo box and shows the command that belongs to the current choice. Each preset
 * entry carries a number as item data, which is also its key in the command table. The slot goes
 * from row to number to command, and turns the stack to the read-only preset page or to the custom
 * one.
 */
#include "dlgeditor.h"

#include "ui_dlgeditorbase.h"

#include <vlocalizedstring.h>

DlgEditor::DlgEditor(QWidget *parent)
    : QWidget(parent)
{
    m_dlg = new Ui_DlgEditorBase();
    m_dlg->setupUi(this);

    // The same table the core fills in when it opens a source reference.
    m_editors.insert(1, QStringLiteral("zazod --use --line %l --column %c"));
    m_editors.insert(2, QStringLiteral("scriba --line %l"));
    m_editors.insert(3, QStringLiteral("scite %f \"-goto:%l,%c\""));
    m_editors.insert(4, QStringLiteral("emacsclient -a emacs --no-wait +%l %f"));
    m_editors.insert(5, QStringLiteral("lyxclient -g %f %l"));

    // Connected before the entries are added, so that the slot also hears of an index change that
    // filling the box causes.
    connect(m_dlg->vcfg_ExternalEditor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgEditor::editorChanged);

    // Carries no item data, which reads back as 0; the table must therefore keep no entry under 0.
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "Custom Text Editor"));
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "Zazod"), 1);
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "Scriba"), 2);
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "SciTE"), 3);
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "Emacs client"), 4);
    m_dlg->vcfg_ExternalEditor->addItem(i18nc("Text editor", "Lyx client"), 5);

    m_dlg->vcfg_ExternalEditorCommand->setWhatsThis(i18nc(
        "@info:whatsthis", "<qt>Set the command of a custom text editor to be launched.<br />\n"
                           "You can also put few placeholders:\n"
                           "<ul>\n"
                           "  <li>%f - the file name</li>\n"
                           "  <li>%l - the line of the file to be reached</li>\n"
                           "  <li>%c - the column of the file to be reached</li>\n"
                           "</ul>\n"
                           "If %f is not specified, then the file name is appended to the specified command.</qt>"));
}

DlgEditor::~DlgEditor()
{
    // Frees only the struct of pointers; the widgets are children of this page.
    delete m_dlg;
}

void DlgEditor::editorChanged(int which)
{
    const int editor = m_dlg->vcfg_ExternalEditor->itemData(which).toInt();
    // Row 2 holds 2 and gives "scriba --line %l"; row 0 gives 0, hence an empty command and stack
    // page 0.
    const QString command = m_editors.value(editor);
    if (!command.isEmpty()) {
        m_dlg->stackCommands->setCurrentIndex(1);
        m_dlg->leReadOnlyCommand->setText(command);
    } else {
        m_dlg->stackCommands->setCurrentIndex(0);
    }
}
