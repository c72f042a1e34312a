#include "orvikmodeconfigpage.h"

#include "orvikautoindent.h"
#include "orvikdocument.h"
#include "orvikfiletypeconfigwidget.h"
#include "orvikglobal.h"
#include "orvikhldownloaddialog.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikvariablelineedit.h"
#include "orvikview.h"

#include <penna/mdicontainer.h>
#include <vcombobox.h>
#include <vicon.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vlocalizedstring.h>
#include <vmimetypechooserdialog.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRegExp>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace
{
// Entries of the highlighting and indenter combos that stand for a stored
// value no real entry carries, so that it is shown and stored back as it is.
const int StoredValueRole = Qt::UserRole + 1;

// A semicolon-separated list, each part trimmed, empty parts dropped.
QStringList splitList(const QString &text)
{
    QStringList parts;
    const QStringList raw = text.split(QLatin1Char(';'));
    for (const QString &part : raw) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

void removeStoredValueEntries(QComboBox *combo)
{
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemData(i, StoredValueRole).toBool())
            combo->removeItem(i);
    }
}
}

ModeConfigPage::ModeConfigPage(QWidget *parent)
    : ZazodConfigPage(parent)
    , ui(new Ui_FileTypeConfigWidget)
{
    QWidget *form = new QWidget(this);
    ui->setupUi(form);
    // Whatever priority a type has stored must survive being shown.
    ui->sbPriority->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

    ui->cmbHl->addItem(i18n("<Unchanged>"), QString());
    const ZazodHlManager *hl = ZazodGlobal::self()->hlManager();
    for (int i = 0; i < hl->highlights(); ++i) {
        const QString section = hl->hlSection(i);
        const QString text = section.isEmpty() ? hl->hlNameTranslated(i)
                                               : section + QLatin1Char('/') + hl->hlNameTranslated(i);
        ui->cmbHl->addItem(text, hl->hlName(i));
    }
    ui->cmbIndenter->addItem(i18n("Use Default"));
    ui->cmbIndenter->addItems(ZazodAutoIndent::listModes());

    connect(ui->cmbFiletypes, QOverload<int>::of(&QComboBox::activated), this, &ModeConfigPage::typeChanged);
    connect(ui->btnNew, &QPushButton::clicked, this, &ModeConfigPage::newType);
    connect(ui->btnDelete, &QPushButton::clicked, this, &ModeConfigPage::deleteType);
    ui->btnMimeTypes->setIcon(VIcon(QStringLiteral("tools-wizard")));
    connect(ui->btnMimeTypes, &QToolButton::clicked, this, &ModeConfigPage::showMTDlg);
    connect(ui->btnDownload, &QPushButton::clicked, this, &ModeConfigPage::hlDownload);

    reload();

    // Only now: the first fill is not a change.
    connect(ui->edtName, &QLineEdit::textChanged, this, &ModeConfigPage::slotChanged);
    connect(ui->edtSection, &QLineEdit::textChanged, this, &ModeConfigPage::slotChanged);
    connect(ui->edtVariables, &VariableLineEdit::textChanged, this, &ModeConfigPage::slotChanged);
    connect(ui->edtFileExtensions, &QLineEdit::textChanged, this, &ModeConfigPage::slotChanged);
    connect(ui->edtMimeTypes, &QLineEdit::textChanged, this, &ModeConfigPage::slotChanged);
    connect(ui->sbPriority, QOverload<int>::of(&QSpinBox::valueChanged), this, &ModeConfigPage::slotChanged);
    connect(ui->cmbHl, QOverload<int>::of(&QComboBox::activated), this, &ModeConfigPage::slotChanged);
    connect(ui->cmbIndenter, QOverload<int>::of(&QComboBox::activated), this, &ModeConfigPage::slotChanged);

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
}

ModeConfigPage::~ModeConfigPage()
{
    qDeleteAll(m_types);
    delete ui;
}

void ModeConfigPage::apply()
{
    if (!takeChanged())
        return;
    save();
    ZazodGlobal::self()->modeManager()->save(m_types);
}

void ModeConfigPage::reload()
{
    qDeleteAll(m_types);
    m_types.clear();
    // Copies, so that the registry's own list may be rebuilt meanwhile.
    for (const ZazodFileType *type : ZazodGlobal::self()->modeManager()->list())
        m_types.append(new ZazodFileType(*type));
    update();
}

void ModeConfigPage::reset()
{
    reload();
}

void ModeConfigPage::defaults()
{
    reload();
}

void ModeConfigPage::update()
{
    m_lastType = -1;
    ui->cmbFiletypes->clear();
    for (const ZazodFileType *type : qAsConst(m_types)) {
        const QString section = type->sectionTranslated();
        ui->cmbFiletypes->addItem(section.isEmpty() ? type->nameTranslated()
                                                    : section + QLatin1Char('/') + type->nameTranslated());
    }

    int index = 0;
    if (Penna::MdiContainer *mdi = qobject_cast<Penna::MdiContainer *>(ZazodGlobal::self()->container())) {
        if (ZazodView *view = qobject_cast<ZazodView *>(mdi->activeView())) {
            const QString mode = view->doc()->mode();
            for (int i = 0; i < m_types.size(); ++i) {
                if (m_types.at(i)->name == mode) {
                    index = i;
                    break;
                }
            }
        }
    }
    ui->cmbFiletypes->setCurrentIndex(index);
    typeChanged(index);
    ui->cmbFiletypes->setEnabled(ui->cmbFiletypes->count() > 0);
}

void ModeConfigPage::deleteType()
{
    const int index = ui->cmbFiletypes->currentIndex();
    if (index < 0 || index >= m_types.size())
        return;
    delete m_types.takeAt(index);
    update();
}

void ModeConfigPage::newType()
{
    const QString name = i18n("New Filetype");
    for (int i = 0; i < m_types.size(); ++i) {
        if (m_types.at(i)->name == name) {
            ui->cmbFiletypes->setCurrentIndex(i);
            typeChanged(i);
            return;
        }
    }

    // What was typed for the shown type is kept before the list is rebuilt.
    save();
    ZazodFileType *type = new ZazodFileType;
    type->name = name;
    type->priority = 0;
    m_types.prepend(type);
    update();
}

void ModeConfigPage::typeChanged(int type)
{
    save();

    ui->cmbHl->setEnabled(true);
    ui->btnDelete->setEnabled(true);
    ui->edtName->setEnabled(true);
    ui->edtSection->setEnabled(true);

    if (type >= 0 && type < m_types.size()) {
        const ZazodFileType *t = m_types.at(type);
        ui->gbProperties->setTitle(i18n("Properties of %1", ui->cmbFiletypes->currentText()));
        ui->gbProperties->setEnabled(true);
        ui->btnDelete->setEnabled(true);

        ui->edtName->setText(t->nameTranslated());
        ui->edtSection->setText(t->sectionTranslated());
        ui->edtVariables->setText(t->variables);
        ui->edtFileExtensions->setText(t->wildcards.join(QLatin1Char(';')));
        ui->edtMimeTypes->setText(t->mimetypes.join(QLatin1Char(';')));
        ui->sbPriority->setValue(t->priority);

        const bool userMade = !t->highlightingGenerated;
        ui->cmbHl->setEnabled(userMade);
        ui->btnDelete->setEnabled(userMade);
        ui->edtName->setEnabled(userMade);
        ui->edtSection->setEnabled(userMade);

        showHighlighting(t->highlighting);
        showIndenter(t->indenter);
    } else {
        ui->gbProperties->setTitle(i18n("Properties"));
        ui->gbProperties->setEnabled(false);
        ui->btnDelete->setEnabled(false);
        ui->edtName->clear();
        ui->edtSection->clear();
        ui->edtVariables->clear();
        ui->edtFileExtensions->clear();
        ui->edtMimeTypes->clear();
        ui->sbPriority->setValue(0);
        removeStoredValueEntries(ui->cmbHl);
        removeStoredValueEntries(ui->cmbIndenter);
        ui->cmbHl->setCurrentIndex(0);
        ui->cmbIndenter->setCurrentIndex(0);
    }

    m_lastType = type;
}

void ModeConfigPage::showHighlighting(const QString &highlighting)
{
    removeStoredValueEntries(ui->cmbHl);
    int index = -1;
    for (int i = 0; i < ui->cmbHl->count(); ++i) {
        if (ui->cmbHl->itemData(i).toString() == highlighting) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // A definition that is no longer installed: shown and kept as it is.
        ui->cmbHl->addItem(highlighting, highlighting);
        index = ui->cmbHl->count() - 1;
        ui->cmbHl->setItemData(index, true, StoredValueRole);
    }
    ui->cmbHl->setCurrentIndex(index);
}

void ModeConfigPage::showIndenter(const QString &indenter)
{
    removeStoredValueEntries(ui->cmbIndenter);
    if (indenter.isEmpty()) {
        ui->cmbIndenter->setCurrentIndex(0);
        return;
    }
    const int mode = ZazodAutoIndent::modeNumber(indenter);
    if (ZazodAutoIndent::modeName(mode) == indenter) {
        ui->cmbIndenter->setCurrentIndex(mode + 1);
        return;
    }
    // No mode has this identifier: shown and kept as it is.
    ui->cmbIndenter->addItem(indenter, indenter);
    const int index = ui->cmbIndenter->count() - 1;
    ui->cmbIndenter->setItemData(index, true, StoredValueRole);
    ui->cmbIndenter->setCurrentIndex(index);
}

void ModeConfigPage::showMTDlg()
{
    const QStringList selected = ui->edtMimeTypes->text().split(QRegExp(QStringLiteral("\\s*;\\s*")),
                                                                Qt::SkipEmptyParts);
    VMimeTypeChooserDialog dialog(
        i18n("Select Mime Types"),
        i18n("Select the MimeTypes you want for this file type.\nPlease note that this will automatically edit the "
             "associated file extensions as well."),
        selected, QStringLiteral("text"), this);
    if (dialog.exec() == QDialog::Accepted) {
        ui->edtFileExtensions->setText(dialog.patterns().join(QLatin1Char(';')));
        ui->edtMimeTypes->setText(dialog.mimeTypes().join(QLatin1Char(';')));
    }
}

void ModeConfigPage::save()
{
    if (m_lastType < 0 || m_lastType >= m_types.size())
        return;
    ZazodFileType *t = m_types.at(m_lastType);
    if (!t->highlightingGenerated) {
        t->name = ui->edtName->text();
        t->section = ui->edtSection->text();
    }
    t->variables = ui->edtVariables->text();
    // Blanks after the separators, as in "*.txt; *.text", are not part of
    // the masks.
    t->wildcards = splitList(ui->edtFileExtensions->text());
    t->mimetypes = splitList(ui->edtMimeTypes->text());
    t->priority = ui->sbPriority->value();
    t->highlighting = ui->cmbHl->currentData().toString();

    const int indenter = ui->cmbIndenter->currentIndex();
    if (ui->cmbIndenter->itemData(indenter, StoredValueRole).toBool())
        t->indenter = ui->cmbIndenter->itemData(indenter).toString();
    else if (indenter < 1)
        t->indenter = QString();
    else
        t->indenter = ZazodAutoIndent::modeName(indenter - 1);
}

void ModeConfigPage::hlDownload()
{
    ZazodHlDownloadDialog dialog(this, "hlDownload", true);
    dialog.exec();
}
