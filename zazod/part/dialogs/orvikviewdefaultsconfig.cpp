/*
 * Copies the global view, renderer and document settings into two tabs of form widgets and, on
 * apply, back again. The constructor builds the forms, fills them through reload and only then
 * connects the change signals, so opening the page does not mark it changed. apply returns at once
 * unless a change was reported; otherwise it stores the values of the widgets, hidden ones too.
 * reload and apply mirror each other, so a setting added to one needs its line in the other.
 */
#include "orvikviewdefaultsconfig.h"

#include "orvikappearanceconfigwidgets.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikrendererconfig.h"
#include "orvikviewconfig.h"

#include <vintspinbox.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZazodViewDefaultsConfig::ZazodViewDefaultsConfig(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_textareaUi(new Ui_TextareaAppearanceConfigWidget)
    , m_bordersUi(new Ui_BordersAppearanceConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QTabWidget *tabWidget = new QTabWidget(this);
    layout->addWidget(tabWidget);

    QWidget *textareaTab = new QWidget(tabWidget);
    m_textareaUi->setupUi(textareaTab);
    tabWidget->addTab(textareaTab, i18n("General"));
    QWidget *bordersTab = new QWidget(tabWidget);
    m_bordersUi->setupUi(bordersTab);
    tabWidget->addTab(bordersTab, i18n("Borders"));

    // Documents run in simple mode while the editor object is in it and the
    // settings allow it.
    if (ZazodGlobal::self()->simpleMode() && ZazodDocumentConfig::global()->allowSimpleMode())
        m_bordersUi->gbSortBookmarks->hide();

    // The entry's index is the stored setting, 0 for off, 1 for following the line numbers and 2
    // for always, so the order must not change. The entries have to be there before reload,
    // because setCurrentIndex cannot select one that the box does not have yet.
    m_textareaUi->cmbDynamicWordWrapIndicator->addItem(i18n("Off"));
    m_textareaUi->cmbDynamicWordWrapIndicator->addItem(i18n("Follow Line Numbers"));
    m_textareaUi->cmbDynamicWordWrapIndicator->addItem(i18n("Always On"));

    // Outside simple mode the switch is hidden, but reload still fills it and apply still reads
    // it, which leaves the stored value as it was.
    if (!ZazodGlobal::self()->simpleMode())
        m_textareaUi->chkDeveloperMode->hide();

    reload();

    Ui_TextareaAppearanceConfigWidget *t = m_textareaUi;
    Ui_BordersAppearanceConfigWidget *b = m_bordersUi;
    connect(t->gbWordWrap, &QGroupBox::toggled, this, &ZazodConfigPage::slotChanged);
    // QComboBox emits activated only for a choice the user makes, while toggled and valueChanged
    // also fire when code sets a new value.
    connect(t->cmbDynamicWordWrapIndicator, QOverload<int>::of(&QComboBox::activated), this,
            &ZazodConfigPage::slotChanged);
    connect(t->sbDynamicWordWrapDepth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ZazodConfigPage::slotChanged);
    for (QCheckBox *box :
         {t->chkShowTabs, t->chkShowSpaces, t->chkShowIndentationLines, t->chkShowWholeBracketExpression,
          t->chkAnimateBracketMatching, t->chkFoldFirstLine, t->chkDeveloperMode, b->chkShowFoldingMarkers,
          b->chkIconBorder, b->chkLineNumbers, b->chkShowLineModification, b->chkScrollbarMarks, b->chkScrollbarMiniMap,
          b->chkScrollbarMiniMapAll})
        connect(box, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(b->spBoxMiniMapWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigPage::slotChanged);
    connect(b->cmbShowScrollbars, QOverload<int>::of(&QComboBox::activated), this, &ZazodConfigPage::slotChanged);
    connect(b->rbSortBookmarksByCreation, &QRadioButton::toggled, this, &ZazodConfigPage::slotChanged);
    connect(b->rbSortBookmarksByPosition, &QRadioButton::toggled, this, &ZazodConfigPage::slotChanged);
    // Hidden but still filled by reload, so apply writes back the value that was read.
    b->chkScrollbarMiniMapAll->hide();
}

ZazodViewDefaultsConfig::~ZazodViewDefaultsConfig()
{
    // The two form objects were made with new and handed to no parent, so they are deleted here.
    delete m_bordersUi;
    delete m_textareaUi;
}

void ZazodViewDefaultsConfig::apply()
{
    // Taking the flag also clears it: a second apply without a new edit writes nothing and cannot
    // overwrite a value set elsewhere in between.
    if (!takeChanged())
        return;
    ZazodViewConfig *view = ZazodViewConfig::global();
    ZazodRendererConfig *renderer = ZazodRendererConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    Ui_TextareaAppearanceConfigWidget *t = m_textareaUi;
    Ui_BordersAppearanceConfigWidget *b = m_bordersUi;

    // The setters below run inside one batch on the view settings and one on the renderer
    // settings. Each configStart needs its configEnd, so nothing may return from here on before
    // both are closed.
    view->configStart();
    renderer->configStart();

    view->setDynWordWrap(t->gbWordWrap->isChecked());
    view->setDynWordWrapIndicators(t->cmbDynamicWordWrapIndicator->currentIndex());
    view->setDynWordWrapAlignIndent(t->sbDynamicWordWrapDepth->value());
    document->setShowTabs(t->chkShowTabs->isChecked());
    document->setShowSpaces(t->chkShowSpaces->isChecked());
    view->setLineNumbers(b->chkLineNumbers->isChecked());
    view->setIconBar(b->chkIconBorder->isChecked());
    view->setScrollBarMarks(b->chkScrollbarMarks->isChecked());
    view->setScrollBarMiniMap(b->chkScrollbarMiniMap->isChecked());
    view->setScrollBarMiniMapAll(b->chkScrollbarMiniMapAll->isChecked());
    view->setScrollBarMiniMapWidth(b->spBoxMiniMapWidth->value());
    view->setFoldingBar(b->chkShowFoldingMarkers->isChecked());
    view->setLineModification(b->chkShowLineModification->isChecked());
    view->setShowScrollbars(b->cmbShowScrollbars->currentIndex());
    // The stored order is 0 for by position and 1 for by creation, the same numbers that reload
    // compares with.
    view->setBookmarkSort(b->rbSortBookmarksByPosition->isChecked() ? 0 : 1);
    renderer->setShowIndentationLines(t->chkShowIndentationLines->isChecked());
    renderer->setShowWholeBracketExpression(t->chkShowWholeBracketExpression->isChecked());
    renderer->setAnimateBracketMatching(t->chkAnimateBracketMatching->isChecked());
    view->setFoldFirstLine(t->chkFoldFirstLine->isChecked());

    // The box is the inverse of the setting: checked means that simple mode is not allowed.
    // Comparing with the stored value keeps the message for a real switch, so ticking the box and
    // clearing it again shows nothing.
    const bool allowSimple = !t->chkDeveloperMode->isChecked();
    if (allowSimple != document->allowSimpleMode()) {
        VMessageBox::information(this,
                                 i18n("Changing the power user mode affects only newly opened / created documents. "
                                      "In Lettora a restart is recommended."),
                                 i18n("Power user mode changed"));
        document->setAllowSimpleMode(allowSimple);
    }

    renderer->configEnd();
    view->configEnd();
}

// Fills every widget from the settings in force. A spin box clamps a stored value outside its
// range, so the form can show another number than the stored one; that number is written only if
// apply runs after a change.
void ZazodViewDefaultsConfig::reload()
{
    ZazodViewConfig *view = ZazodViewConfig::global();
    ZazodRendererConfig *renderer = ZazodRendererConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    Ui_TextareaAppearanceConfigWidget *t = m_textareaUi;
    Ui_BordersAppearanceConfigWidget *b = m_bordersUi;

    t->gbWordWrap->setChecked(view->dynWordWrap());
    t->cmbDynamicWordWrapIndicator->setCurrentIndex(view->dynWordWrapIndicators());
    t->sbDynamicWordWrapDepth->setValue(view->dynWordWrapAlignIndent());
    t->chkShowTabs->setChecked(document->showTabs());
    t->chkShowSpaces->setChecked(document->showSpaces());
    t->chkShowIndentationLines->setChecked(renderer->showIndentationLines());
    t->chkShowWholeBracketExpression->setChecked(renderer->showWholeBracketExpression());
    t->chkAnimateBracketMatching->setChecked(renderer->animateBracketMatching());
    t->chkFoldFirstLine->setChecked(view->foldFirstLine());
    t->chkDeveloperMode->setChecked(!document->allowSimpleMode());
    b->chkLineNumbers->setChecked(view->lineNumbers());
    b->chkIconBorder->setChecked(view->iconBar());
    b->chkScrollbarMarks->setChecked(view->scrollBarMarks());
    b->chkScrollbarMiniMap->setChecked(view->scrollBarMiniMap());
    b->chkScrollbarMiniMapAll->setChecked(view->scrollBarMiniMapAll());
    b->spBoxMiniMapWidth->setValue(view->scrollBarMiniMapWidth());
    b->chkShowFoldingMarkers->setChecked(view->foldingBar());
    b->chkShowLineModification->setChecked(view->lineModification());
    b->cmbShowScrollbars->setCurrentIndex(view->showScrollbars());
    b->rbSortBookmarksByPosition->setChecked(view->bookmarkSort() == 0);
    b->rbSortBookmarksByCreation->setChecked(view->bookmarkSort() == 1);
}

void ZazodViewDefaultsConfig::reset() { }

void ZazodViewDefaultsConfig::defaults() { }
