#include "orvikvariablelineedit.h"
#include "orvikvariableitem.h"
#include "orvikvariablelistview.h"

#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <penna/mdicontainer.h>
#include <rimeo/speller.h>
#include <vdialog.h>
#include <vicon.h>
#include <vlocalizedstring.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

VariableLineEdit::VariableLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_popup(new QFrame(nullptr, Qt::Popup))
    , m_lineEdit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    m_popup->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    QVBoxLayout *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setSpacing(0);
    popupLayout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(VDialog::spacingHint());
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_button);
    m_button->setIcon(VIcon(QStringLiteral("tools-wizard")));
    m_button->setToolTip(i18n("Show list of valid variables."));

    connect(m_button, &QToolButton::clicked, this, &VariableLineEdit::editVariables);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VariableLineEdit::textChanged);
}

VariableLineEdit::~VariableLineEdit()
{
    // An open list goes with its popup; it has nothing left to write to.
    if (m_listview)
        disconnect(m_listview, nullptr, this, nullptr);
    m_listview = nullptr;
    delete m_popup;
}

QString VariableLineEdit::text() const
{
    return m_lineEdit->text();
}

void VariableLineEdit::setText(const QString &text)
{
    m_lineEdit->setText(text);
}

void VariableLineEdit::clear()
{
    m_lineEdit->clear();
}

void VariableLineEdit::editVariables()
{
    if (m_listview)
        return;
    m_listview = new VariableListView(m_lineEdit->text(), m_popup);
    addZazodItems(m_listview);
    connect(m_listview, &VariableListView::aboutToHide, this, &VariableLineEdit::updateVariableLine);
    m_popup->layout()->addWidget(m_listview);

    const QRect edit = m_lineEdit->geometry();
    const QRect button = m_button->geometry();
    if (layoutDirection() == Qt::LeftToRight) {
        m_popup->move(m_lineEdit->mapToGlobal(m_lineEdit->rect().bottomLeft()));
        m_popup->resize(button.right() - edit.left(), 300);
    } else {
        m_popup->move(m_button->mapToGlobal(m_button->rect().bottomLeft()));
        m_popup->resize(edit.right() - button.left(), 300);
    }
    m_popup->show();
}

void VariableLineEdit::updateVariableLine()
{
    if (!m_listview)
        return;
    VariableListView *listview = m_listview;
    m_listview = nullptr;
    m_lineEdit->setText(listview->variableLine());
    m_popup->layout()->removeWidget(listview);
    listview->deleteLater();
}

namespace
{
QString endOfLineName(int eol)
{
    if (eol == 1)
        return QStringLiteral("dos");
    if (eol == 2)
        return QStringLiteral("mac");
    return QStringLiteral("unix");
}
}

void VariableLineEdit::addZazodItems(VariableListView *listview)
{
    ZazodGlobal *global = ZazodGlobal::self();

    ZazodView *view = nullptr;
    if (Penna::MdiContainer *mdi = qobject_cast<Penna::MdiContainer *>(global->container()))
        view = qobject_cast<ZazodView *>(mdi->activeView());

    ZazodDocumentConfig *docConfig = view ? view->doc()->config() : ZazodDocumentConfig::global();
    ZazodViewConfig *viewConfig = view ? view->config() : ZazodViewConfig::global();
    ZazodRendererConfig *rendererConfig = view ? view->renderer()->config() : ZazodRendererConfig::global();

    auto add = [listview](VariableItem *item, const char *help) {
        item->setHelpText(i18nc("short translation please", help));
        listview->addItem(item);
    };
    auto addInt = [&add](const QString &name, int value, int min, int max, const char *help) {
        VariableIntItem *item = new VariableIntItem(name, value);
        item->setRange(min, max);
        add(item, help);
    };
    auto addBool = [&add](const QString &name, bool value, const char *help) {
        add(new VariableBoolItem(name, value), help);
    };
    auto addColor = [&add](const QString &name, const QColor &value, const char *help) {
        add(new VariableColorItem(name, value), help);
    };

    addInt(QStringLiteral("auto-center-lines"), viewConfig->autoCenterLines(), 1, 100,
           "Set the number of autocenter lines.");
    addBool(QStringLiteral("auto-insert-doxygen"), false, "Auto insert asterisk in doxygen comments.");
    addColor(QStringLiteral("background-color"), rendererConfig->backgroundColor(),
             "Set the document background color.");
    addBool(QStringLiteral("backspace-indents"), docConfig->backspaceIndents(),
            "Pressing backspace in leading whitespace unindents.");
    addBool(QStringLiteral("block-selection"), view && view->blockSelection(), "Enable block selection mode.");
    addBool(QStringLiteral("byte-order-marker"), docConfig->bom(),
            "Enable the byte order marker when saving unicode files.");
    addColor(QStringLiteral("bracket-highlight-color"), rendererConfig->highlightedBracketColor(),
             "Set the color for the bracket highlight.");
    addColor(QStringLiteral("current-line-color"), rendererConfig->highlightedLineColor(),
             "Set the background color for the current line.");
    add(new VariableSpellCheckItem(QStringLiteral("default-dictionary"), Rimeo::Speller::defaultLanguage()),
        "Set the default dictionary used for spell checking.");
    addBool(QStringLiteral("dynamic-word-wrap"), viewConfig->dynWordWrap(), "Enable dynamic word wrap of long lines.");
    add(new VariableStringListItem(QStringLiteral("end-of-line"),
                                   {QStringLiteral("unix"), QStringLiteral("mac"), QStringLiteral("dos")},
                                   endOfLineName(docConfig->eol())),
        "Sets the end of line mode.");
    addBool(QStringLiteral("folding-markers"), viewConfig->foldingBar(),
            "Enable folding markers in the editor border.");
    addInt(QStringLiteral("font-size"), rendererConfig->font().pointSize(), 4, 128,
           "Set the point size of the document font.");
    add(new VariableFontItem(QStringLiteral("font"), rendererConfig->font()), "Set the font of the document.");

    ZazodHlManager *hlManager = ZazodHlManager::self();
    QStringList highlightings;
    for (int i = 0; i < hlManager->highlights(); ++i)
        highlightings << hlManager->hlName(i);
    const QString syntax = view ? view->doc()->mode() : highlightings.value(0);
    add(new VariableStringListItem(QStringLiteral("syntax"), highlightings, syntax), "Set the syntax highlighting.");

    addColor(QStringLiteral("icon-bar-color"), rendererConfig->iconBarColor(), "Set the icon bar color.");
    addBool(QStringLiteral("icon-border"), viewConfig->iconBar(), "Enable the icon border in the editor view.");
    add(new VariableStringListItem(QStringLiteral("indent-mode"), ZazodAutoIndent::listIdentifiers(),
                                   docConfig->indentationMode()),
        "Set the auto indentation style.");
    addBool(QStringLiteral("indent-pasted-text"), docConfig->indentPastedText(),
            "Adjust indentation of text pasted from the clipboard.");
    addInt(QStringLiteral("indent-width"), docConfig->indentationWidth(), 1, 16,
           "Set the indentation depth for each indent level.");
    addBool(QStringLiteral("keep-extra-spaces"), docConfig->keepExtraSpaces(),
            "Allow odd indentation level (no multiple of indent width).");
    addBool(QStringLiteral("line-numbers"), viewConfig->lineNumbers(), "Show line numbers.");
    addBool(QStringLiteral("newline-at-eof"), docConfig->newLineAtEof(), "Insert newline at end of file on save.");
    addBool(QStringLiteral("overwrite-mode"), docConfig->ovr(), "Enable overwrite mode in the document.");
    addBool(QStringLiteral("persistent-selection"), viewConfig->persistentSelection(),
            "Enable persistent text selection.");
    addBool(QStringLiteral("replace-tabs-save"), false, "Replace tabs with spaces when saving the document.");
    addBool(QStringLiteral("replace-tabs"), docConfig->replaceTabsDyn(), "Replace tabs with spaces.");
    add(new VariableRemoveSpacesItem(QStringLiteral("remove-trailing-spaces"), int(docConfig->removeSpaces())),
        "Remove trailing spaces when saving the document.");

    QStringList schemas;
    for (const ZazodSchema &schema : global->schemaManager()->list())
        schemas << schema.rawName;
    add(new VariableStringListItem(QStringLiteral("scheme"), schemas, rendererConfig->schema()),
        "Set the color scheme.");

    addColor(QStringLiteral("selection-color"), rendererConfig->selectionColor(), "Set the text selection color.");
    addBool(QStringLiteral("show-tabs"), docConfig->showTabs(), "Visualize tabs and trailing spaces.");
    addBool(QStringLiteral("smart-home"), docConfig->smartHome(), "Enable smart home navigation.");
    addBool(QStringLiteral("tab-indents"), docConfig->tabIndentsEnabled(), "Pressing TAB key indents.");
    addInt(QStringLiteral("tab-width"), docConfig->tabWidth(), 1, 16, "Set the tab display width.");
    addInt(QStringLiteral("undo-steps"), 0, 0, 100, "Set the number of undo steps to remember (0 equals infinity).");
    addInt(QStringLiteral("word-wrap-column"), docConfig->wordWrapAt(), 20, 200, "Set the word wrap column.");
    addColor(QStringLiteral("word-wrap-marker-color"), rendererConfig->wordWrapMarkerColor(),
             "Set the word wrap marker color.");
    addBool(QStringLiteral("word-wrap"), docConfig->wordWrap(), "Enable word wrap while typing text.");
}
