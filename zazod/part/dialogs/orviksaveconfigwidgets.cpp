/*
 * Builds the two forms of widgets that the Open/Save page fills and reads. Each setupUi() lays
 * groups out from top to bottom in the given widget and stores the parts in public members.
 * Labelled rows of a form layout come from formRow(), the other rows from the shared ZazodForm
 * helpers. No stored setting is read here; only fixed choices, ranges and help texts are set.
 */
#include "orviksaveconfigwidgets.h"

#include "orvikformbuilder_p.h"

#include <vcombobox.h>
#include <vlineedit.h>

#include <QSpinBox>

using namespace ZazodForm;

namespace
{
// Creates a field of the given type with its label and adds both as one row. The field is returned
// and the label handed out through the last parameter, so a caller can store both in members. The
// widget type can't be deduced from the arguments and has to be named in the call. The buddy link
// makes the shortcut letter in the label's text move the focus to the field.
template <typename Widget>
Widget *formRow(QFormLayout *form, const char *labelName, const QString &text, const char *name, QLabel **label)
{
    Widget *widget = new Widget;
    widget->setObjectName(QLatin1String(name));
    *label = new QLabel(text);
    (*label)->setObjectName(QLatin1String(labelName));
    (*label)->setBuddy(widget);
    // Both widgets were created without a parent; the layout passes them to the widget it is
    // installed on, which then deletes them.
    form->addRow(*label, widget);
    return widget;
}
}

// Can run before any configuration is read. The three encoding boxes are left empty here and get
// their entries in ZazodSaveConfigTab::reload(), while the end-of-line and trailing-space boxes
// get their fixed entries at once.
void Ui_OpenSaveConfigWidget::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("OpenSaveConfigWidget"));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);

    gbFileFormat = new QGroupBox(i18n("File Format"));
    gbFileFormat->setObjectName(QStringLiteral("gbFileFormat"));
    QFormLayout *outer = new QFormLayout(gbFileFormat);
    QFormLayout *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // The inner form holds the four combo box rows and lets their fields grow with the width. The
    // check boxes and the line length limit go into the outer form, below it.
    outer->addRow(form);
    cmbEncoding = formRow<VComboBox>(form, "lblEncoding", i18n("&Encoding:"), "cmbEncoding", &lblEncoding);
    cmbEncoding->setWhatsThis(i18n("This defines the standard encoding to use to open/save files, if not changed "
                                   "in the open/save dialog or by using a command line option."));
    cmbEncodingDetection = formRow<VComboBox>(form, "lblEncodingDetection", i18n("&Encoding Detection:"),
                                              "cmbEncodingDetection", &lblEncodingDetection);
    cmbEncodingDetection->setWhatsThis(
        i18n("if neither the encoding chosen as standard above, nor the encoding specified in the open/save dialog, "
             "nor the encoding specified on command line match the content of the file, this detection will be "
             "run."));
    cmbEncodingFallback = formRow<VComboBox>(form, "lblEncodingDetection2", i18n("&Fallback Encoding:"),
                                             "cmbEncodingFallback", &lblEncodingDetection2);
    cmbEncodingFallback->setWhatsThis(
        i18n("This defines the fallback encoding to try for opening files if neither the encoding chosen as "
             "standard above, nor the encoding specified in the open/save dialog, nor the encoding specified on "
             "command line match the content of the file.  Before this is used, an attempt will be made to "
             "determine the encoding to use by looking for a byte order marker at start of file: if one is found, "
             "the right unicode encoding will be chosen; otherwise encoding detection will run, if both fail "
             "fallback encoding will be tried."));
    cmbEOL = formRow<VComboBox>(form, "lblEOL", i18n("E&nd of line:"), "cmbEOL", &lblEOL);
    // The page stores the index of the entry, so 0 is UNIX, 1 DOS/Windows and 2 Macintosh.
    // Inserting or moving an entry would change what an already stored value means.
    cmbEOL->addItems({i18n("UNIX"), i18n("DOS/Windows"), i18n("Macintosh")});
    chkDetectEOL = new QCheckBox(i18n("A&utomatic end of line detection"));
    chkDetectEOL->setObjectName(QStringLiteral("chkDetectEOL"));
    chkDetectEOL->setWhatsThis(i18n("If this option is enabled the editor will autodetect the end of line type. The "
                                    "first found end of line type will be used for the whole file."));
    outer->addRow(chkDetectEOL);
    chkEnableBOM = new QCheckBox(i18n("Enable byte order marker"));
    chkEnableBOM->setObjectName(QStringLiteral("chkEnableBOM"));
    chkEnableBOM->setWhatsThis(i18n("The byte order mark is a special sequence at the beginning of unicode encoded "
                                    "documents. It helps editors to open text documents with the correct unicode "
                                    "encoding. The byte order mark is not visible in the displayed document."));
    outer->addRow(chkEnableBOM);
    lineLengthLimit = formRow<QSpinBox>(outer, "label", i18n("Line Length Limit:"), "lineLengthLimit", &label);
    // The special text replaces the number at the minimum of the range, so -1 reads "Unlimited"
    // while 0 is still shown as a number. Changing the lower bound would move the text to another
    // value.
    lineLengthLimit->setRange(-1, 1000000);
    lineLengthLimit->setSpecialValueText(i18n("Unlimited"));
    top->addWidget(gbFileFormat);

    QVBoxLayout *cleanups = nullptr;
    // The helper returns the group box and hands out the layout inside it through the last
    // argument; the rows below are added to that layout.
    gbCleanups = group(top, "gbCleanups", i18n("Automatic Cleanups on Save"), &cleanups);
    QHBoxLayout *spaces = row(cleanups);
    // The qualifier is needed: inside this class the plain name label means the member of that
    // name, which hides the helper function.
    lblRemoveTrailingSpaces = ZazodForm::label(spaces, "lblRemoveTrailingSpaces", i18n("Re&move trailing spaces:"));
    // Stored by index like the end of line: 0 never, 1 modified lines, 2 the entire document. The
    // page's defaults() selects 0 and so relies on "Never" being first.
    cbRemoveTrailingSpaces = combo(spaces, "cbRemoveTrailingSpaces",
                                   {i18n("Never"), i18n("On Modified Lines"), i18n("In Entire Document")});
    lblRemoveTrailingSpaces->setBuddy(cbRemoveTrailingSpaces);
    const QString spacesHelp = i18n("Depending on the choice, trailing spaces are removed when saving a document, "
                                    "either in the entire document or only of modified lines.");
    // The label and the box share one help text, so asking for help on either gives the same
    // answer.
    lblRemoveTrailingSpaces->setWhatsThis(spacesHelp);
    cbRemoveTrailingSpaces->setWhatsThis(spacesHelp);
    spaces->addStretch();
    chkNewLineAtEof = add<QCheckBox>(cleanups, "chkNewLineAtEof", i18n("Append newline at end of file on save"));
    chkNewLineAtEof->setWhatsThis(i18n("On save, a line break is appended to the document if not already present. "
                                       "The line break is visible after reloading the file."));
    // Takes the spare height, so the groups stay together at the top when the page is taller than
    // they are.
    top->addStretch();
}

// Follows the same pattern for the folder configuration and backup groups. The fields start
// without stored values, and the page sets them in its reload().
void Ui_OpenSaveConfigAdvWidget::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("OpenSaveConfigAdvWidget"));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout *configFile = nullptr;
    gbConfigFile = group(top, "gbConfigFile", i18n("Folder Config File"), &configFile);
    QHBoxLayout *depth = row(configFile);
    label = ZazodForm::label(depth, "label", i18n("Search &depth for config file:"));
    // At the minimum, -1, the box shows the special text below instead of a number. 0 is an
    // ordinary value and not a way to switch the search off.
    sbConfigFileSearchDepth = spin(depth, "sbConfigFileSearchDepth", -1, 64);
    sbConfigFileSearchDepth->setSpecialValueText(i18n("Do not use config file"));
    sbConfigFileSearchDepth->setWhatsThis(i18n("The editor will search the given number of folder levels upwards "
                                               "for a .orvikconfig file and load the settings line from it."));
    label->setBuddy(sbConfigFileSearchDepth);
    depth->addStretch();

    // This group is built by hand, not with the group() helper, because its content is a form
    // layout for formRow().
    gbBackup = new QGroupBox(i18n("Backup on Save"));
    gbBackup->setObjectName(QStringLiteral("gbBackup"));
    gbBackup->setWhatsThis(i18n("<p>Backing up on save will cause Zazod to copy the disk file to "
                                "'&lt;prefix&gt;&lt;filename&gt;&lt;suffix&gt;' before saving changes.<p>The suffix "
                                "defaults to <strong>~</strong> and prefix is empty by default."));
    QFormLayout *form = new QFormLayout(gbBackup);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    chkBackupLocalFiles = new QCheckBox(i18n("&Local files"));
    chkBackupLocalFiles->setObjectName(QStringLiteral("chkBackupLocalFiles"));
    chkBackupLocalFiles->setWhatsThis(
        i18n("If this option is enabled, backups for local files will be created when saving."));
    // A single widget passed to addRow() spans both columns, so the check boxes have no separate
    // label.
    form->addRow(chkBackupLocalFiles);
    chkBackupRemoteFiles = new QCheckBox(i18n("&Remote files"));
    chkBackupRemoteFiles->setObjectName(QStringLiteral("chkBackupRemoteFiles"));
    chkBackupRemoteFiles->setWhatsThis(
        i18n("If this option is enabled, backups for remote files will be created when saving."));
    form->addRow(chkBackupRemoteFiles);
    edtBackupPrefix = formRow<VLineEdit>(form, "label_5", i18n("&Prefix:"), "edtBackupPrefix", &label_5);
    edtBackupPrefix->setWhatsThis(i18n("Enter the prefix to prepend to the backup file names."));
    edtBackupSuffix = formRow<VLineEdit>(form, "label_6", i18n("&Suffix:"), "edtBackupSuffix", &label_6);
    edtBackupSuffix->setWhatsThis(i18n("Enter the suffix to append to the backup file names."));
    chkNoSync = new QCheckBox(i18n("Disable swap files syncing"));
    chkNoSync->setObjectName(QStringLiteral("chkNoSync"));
    chkNoSync->setWhatsThis(i18n("If checked, the swap file is not forcibly written to disk each 15 seconds. Be "
                                 "aware, that disabling the swap file synchronization may lead to data loss in "
                                 "case of a system crash."));
    form->addRow(chkNoSync);
    // The group had no parent until now; adding it to the layout makes it a child of the form's
    // widget.
    top->addWidget(gbBackup);
    top->addStretch();
}
