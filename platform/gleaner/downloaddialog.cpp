/*
 * Shows the files of one target folder and adds or removes them. The constructor derives the
 * folder from the configuration, and installFile() and uninstallFile() both get their path from
 * insideTarget(), where an empty result means refusal. After a successful change they append an
 * Entry to the change list and rebuild the visible list from the disk.
 */
#include "downloaddialog.h"

#include <vconfiggroup.h>
#include <vfiledialog.h>
#include <vlocalizedstring.h>
#include <vsharedconfig.h>
#include <vstandarddirs.h>
#include <vurl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gleaner3
{
namespace
{
// Accepts a single path component only. The backslash is refused as well because it separates
// folders on Windows.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
}

DownloadDialog::DownloadDialog(const QString &configFile, QWidget *parent)
    : VDialog(parent)
{
    setCaption(i18n("Get Hot New Stuff"));
    setButtons(VDialog::Close);

    const VSharedConfig::Ptr config = VSharedConfig::openConfig(configFile, VConfig::NoGlobals);
    // A value such as "app/icons" is accepted. An empty or absolute one, or one with ".." as a
    // whole component, leaves m_target empty: "a/../b" is refused, but "a..b" passes.
    const QString folder = VConfigGroup(config, QStringLiteral("Gleaner")).readEntry("TargetDir", QString());
    // Only a folder below the personal data folder is ever written.
    if (!folder.isEmpty() && !QDir::isAbsolutePath(folder)
        && !folder.split(QLatin1Char('/')).contains(QLatin1String("..")))
        m_target = VStandardDirs::locateLocal("data", folder + QLatin1Char('/'));

    QWidget *main = mainWidget();
    auto *layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(main);
    m_list->setObjectName(QStringLiteral("installedList"));
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    auto *install = new QPushButton(i18n("Install File..."), main);
    auto *uninstall = new QPushButton(i18n("Uninstall"), main);
    // Without a target folder installFile() would refuse every file.
    install->setEnabled(!m_target.isEmpty());
    buttons->addWidget(install);
    buttons->addWidget(uninstall);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(install, &QPushButton::clicked, this, &DownloadDialog::slotInstall);
    connect(uninstall, &QPushButton::clicked, this, &DownloadDialog::slotUninstall);
    // Comes last because it needs both m_target and m_list to be set.
    refresh();
}

DownloadDialog::~DownloadDialog() = default;

QString DownloadDialog::targetFolder() const
{
    return m_target;
}

QString DownloadDialog::insideTarget(const QString &file) const
{
    if (m_target.isEmpty())
        return QString();
    const QString name = QFileInfo(file).fileName();
    if (!isPlainName(name))
        return QString();
    // A bare name skips this test; a path must lie directly in the target. With "/d/app/" as
    // target, "pic.png" and "/d/app/pic.png" both give "/d/app/pic.png", while "/d/other/pic.png"
    // and "/d/app/sub/pic.png" give nothing. cleanPath drops the trailing slash of m_target so
    // that the two sides can be equal. The comparison is by text and does not resolve links.
    if (file.contains(QLatin1Char('/')) && QDir::cleanPath(QFileInfo(file).absolutePath()) != QDir::cleanPath(m_target))
        return QString();
    return m_target + name;
}

bool DownloadDialog::installFile(const QString &source)
{
    // Only the file name is passed, since the source normally lies elsewhere and its full path
    // would be refused.
    const QString target = insideTarget(QFileInfo(source).fileName());
    if (target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    if (!QFile::copy(source, target))
        return false;
    // Recorded only once the copy has succeeded, so changedEntries() lists no failed attempts.
    Entry entry;
    entry.setName(QFileInfo(target).fileName());
    entry.setInstalledFiles(QStringList(target));
    m_changed.append(entry);
    refresh();
    return true;
}

bool DownloadDialog::uninstallFile(const QString &file)
{
    const QString target = insideTarget(file);
    if (target.isEmpty() || !QFile::exists(target) || !QFile::remove(target))
        return false;
    Entry entry;
    entry.setName(QFileInfo(target).fileName());
    entry.setUninstalledFiles(QStringList(target));
    m_changed.append(entry);
    refresh();
    return true;
}

QStringList DownloadDialog::installedFiles() const
{
    QStringList files;
    if (m_target.isEmpty())
        return files;
    // Subfolders and hidden files are left out, and a folder that does not exist yet gives an
    // empty list.
    const QStringList names = QDir(m_target).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        files.append(m_target + name);
    return files;
}

void DownloadDialog::slotInstall()
{
    const QString source = VFileDialog::getOpenFileName(VUrl(), QString(), this, i18n("Install File"));
    // An empty name means the file dialog was cancelled.
    if (!source.isEmpty())
        installFile(source);
}

void DownloadDialog::slotUninstall()
{
    // There is no current item when the list is empty or nothing is chosen. The path is taken out
    // as a string first, because uninstallFile() calls refresh(), which deletes the item.
    if (QListWidgetItem *item = m_list->currentItem())
        uninstallFile(item->data(Qt::UserRole).toString());
}

void DownloadDialog::refresh()
{
    m_list->clear();
    for (const QString &file : installedFiles()) {
        auto *item = new QListWidgetItem(QFileInfo(file).fileName(), m_list);
        // The item shows only the file name, so the full path is stored with it for
        // slotUninstall().
        item->setData(Qt::UserRole, file);
    }
}
}
