#include "snippetrepository.h"

#include "orvikdebugareas.h"
#include "snippet.h"
#include "snippetstore.h"
#include "vxmlreader.h"

#include <vaction.h>
#include <vcolorscheme.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vsavefile.h>
#include <vstandarddirs.h>
#include <vuser.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTimer>
#include <QXmlStreamWriter>

namespace
{
const char DataFolder[] = "penna_snippets/data/";

QString enabledKey()
{
    return QStringLiteral("enabledRepositories");
}

QString shortcutGroupName(const QString &file)
{
    return QLatin1String("repository ") + file;
}

QString shortcutKey(const QString &name)
{
    return QLatin1String("shortcut ") + name;
}

QString localDataPath(const QString &fileName)
{
    return VStandardDirs::locateLocal("data", QLatin1String(DataFolder) + fileName);
}
}

SnippetRepository::SnippetRepository(const QString &file)
    : m_file(file)
{
    setText(i18n("<empty repository>"));
    setIcon(VIcon(QStringLiteral("folder")));
    const QStringList enabled = SnippetStore::self()->getConfig().readEntry(enabledKey(), QStringList());
    setCheckState(enabled.contains(m_file) ? Qt::Checked : Qt::Unchecked);
    if (QFile::exists(m_file)) {
        m_parsePending = true;
        QTimer::singleShot(0, this, &SnippetRepository::parseIfPending);
    }
    vDebug(ZazodDebugArea::General) << "created new snippet repo" << m_file;
}

SnippetRepository::~SnippetRepository()
{
    removeRows(0, rowCount());
    if (m_registeredScript && SnippetStore::self())
        SnippetStore::self()->unregisterScript(m_registeredScript);
}

SnippetRepository *SnippetRepository::createRepoFromName(const QString &name)
{
    // Another repository of the same name, or "a/b" beside "a-b", must not
    // end up in the same file: saving one would overwrite the other.
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    SnippetStore *store = SnippetStore::self();
    QString path = localDataPath(base + QLatin1String(".xml"));
    for (int i = 1; QFile::exists(path) || store->repositoryForFile(path); ++i)
        path = localDataPath(base + QStringLiteral("_%1.xml").arg(i));

    auto *repository = new SnippetRepository(path);
    repository->setText(name);
    repository->setCheckState(Qt::Checked);
    repository->setAuthors(VUser(VUser::UseEffectiveUID).fullName());
    store->appendRow(repository);
    return repository;
}

void SnippetRepository::setScript(const QString &script)
{
    m_script = script;
    SnippetStore *store = SnippetStore::self();
    if (m_registeredScript)
        store->unregisterScript(m_registeredScript);
    m_registeredScript = store->registerScript(m_script);
}

void SnippetRepository::setFileTypes(const QStringList &types)
{
    if (types.contains(QLatin1String("*")))
        m_filetypes.clear();
    else
        m_filetypes = types;
}

bool SnippetRepository::refuseBroken() const
{
    if (m_parseError.isEmpty())
        return false;
    VMessageBox::error(QApplication::activeWindow(),
                       i18n("The snippet repository %1 could not be read (%2). It is kept as it is: "
                            "nothing was saved into it.",
                            m_file, m_parseError));
    return true;
}

void SnippetRepository::setBroken(const QString &reason)
{
    m_parseError = reason;
    setIcon(VIcon(QStringLiteral("dialog-warning")));
}

bool SnippetRepository::save()
{
    // Written over, the file that failed to read would be lost for good.
    if (refuseBroken())
        return false;
    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(1);
        writer.writeStartElement(QStringLiteral("snippets"));
        writer.writeAttribute(QStringLiteral("name"), text());
        writer.writeAttribute(QStringLiteral("filetypes"),
                              m_filetypes.isEmpty() ? QStringLiteral("*") : m_filetypes.join(QLatin1Char(';')));
        writer.writeAttribute(QStringLiteral("authors"), m_authors);
        writer.writeAttribute(QStringLiteral("license"), m_license);
        writer.writeAttribute(QStringLiteral("namespace"), m_namespace);
        writer.writeTextElement(QStringLiteral("script"), m_script);
        for (int i = 0; i < rowCount(); ++i) {
            auto *snippet = dynamic_cast<Snippet *>(child(i));
            if (!snippet)
                continue;
            writer.writeStartElement(QStringLiteral("item"));
            writer.writeTextElement(QStringLiteral("displayprefix"), snippet->prefix());
            writer.writeTextElement(QStringLiteral("match"), snippet->text());
            writer.writeTextElement(QStringLiteral("displaypostfix"), snippet->postfix());
            writer.writeTextElement(QStringLiteral("displayarguments"), snippet->arguments());
            writer.writeTextElement(QStringLiteral("fillin"), snippet->snippet());
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    // The writer starts its formatted output with a line break.
    if (xml.startsWith('\n'))
        xml.remove(0, 1);
    xml.append('\n');

    const QString fileName = QFileInfo(m_file).fileName();
    QString target = localDataPath(fileName);
    if (QDir::cleanPath(target) != QDir::cleanPath(m_file)) {
        for (int i = 0; QFile::exists(target); ++i)
            target = localDataPath(QStringLiteral("%1_").arg(i) + fileName);
        VMessageBox::information(QApplication::activeWindow(),
                                 i18n("You have edited a data file not located in your personal data directory; "
                                      "as such, a renamed clone of the original data file has been created "
                                      "within your personal data directory."));
    }

    // Written beside the target and moved into place, so that a failure
    // halfway (a full disk) keeps the old file whole.
    VSaveFile out(target);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size() && out.finalize();
    if (!written) {
        VMessageBox::error(nullptr, i18n("Output file '%1' could not be opened for writing", target));
        return false;
    }
    m_file = target;

    VConfigGroup config = SnippetStore::self()->getConfig();
    VConfigGroup shortcuts = config.group(shortcutGroupName(m_file));
    for (int i = 0; i < rowCount(); ++i) {
        auto *snippet = dynamic_cast<Snippet *>(child(i));
        if (!snippet)
            continue;
        const QList<QKeySequence> keys = snippet->action()->shortcuts(VAction::ActiveShortcut);
        shortcuts.writeEntry(shortcutKey(snippet->text()), QStringList()
                                                               << keys.value(0).toString(QKeySequence::PortableText)
                                                               << keys.value(1).toString(QKeySequence::PortableText));
    }
    config.sync();
    return true;
}

void SnippetRepository::remove()
{
    QFile::remove(m_file);
    setData(Qt::Unchecked, Qt::CheckStateRole);
    if (QStandardItemModel *store = model())
        store->removeRow(row(), index().parent());
}

QVariant SnippetRepository::data(int role) const
{
    // checkState() asks data() again.
    const bool enabled = QStandardItem::data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (role == Qt::ToolTipRole) {
        if (!m_parseError.isEmpty())
            return i18n("This snippet repository could not be read: %1", m_parseError);
        if (!enabled)
            return i18n("Repository is disabled, the contained snippets will not be shown during code-completion.");
        if (m_filetypes.isEmpty())
            return i18n("Applies to all filetypes");
        return i18n("Applies to the following filetypes: %1", m_filetypes.join(QLatin1String(", ")));
    }
    if (role == Qt::ForegroundRole && !enabled)
        return VColorScheme(QPalette::Disabled, VColorScheme::View).foreground(VColorScheme::ActiveText);
    return QStandardItem::data(role);
}

void SnippetRepository::setData(const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole) {
        const int state = value.toInt();
        if (state != QStandardItem::data(Qt::CheckStateRole).toInt()) {
            VConfigGroup config = SnippetStore::self()->getConfig();
            QStringList enabled = config.readEntry(enabledKey(), QStringList());
            bool changed = false;
            if (state == Qt::Unchecked && enabled.contains(m_file)) {
                enabled.removeAll(m_file);
                changed = true;
            } else if (state == Qt::Checked && !enabled.contains(m_file)) {
                enabled.append(m_file);
                changed = true;
            }
            if (changed) {
                config.writeEntry(enabledKey(), enabled);
                config.sync();
            }
        }
    }
    QStandardItem::setData(value, role);
}

void SnippetRepository::parseIfPending()
{
    if (m_parsePending)
        slotParseFile();
}

void SnippetRepository::slotParseFile()
{
    m_parsePending = false;
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly)) {
        setBroken(file.errorString());
        VMessageBox::error(QApplication::activeWindow(), i18n("Cannot open snippet repository %1.", m_file));
        return;
    }
    QDomDocument doc;
    VXmlReader reader;
    const bool parsed = reader.read(&doc, &file);
    const QString errorMessage = reader.errorString();
    const int line = reader.errorLine();
    const int column = reader.errorColumn();
    file.close();
    if (!parsed) {
        // Rich text: neither the path nor the parser's words may add markup.
        const QString message = QCoreApplication::translate("QXml", errorMessage.toUtf8().constData());
        setBroken(i18n("%1 at line %2, column %3", message, line, column));
        VMessageBox::error(QApplication::activeWindow(),
                           i18n("<qt>The error <b>%4</b><br /> has been detected in the file %1 at %2/%3</qt>",
                                m_file.toHtmlEscaped(), line, column, message.toHtmlEscaped()));
        return;
    }

    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("snippets")) {
        setBroken(i18n("the root element is \"%1\", not \"snippets\"", root.tagName()));
        VMessageBox::error(QApplication::activeWindow(), i18n("Invalid XML snippet file: %1", m_file));
        return;
    }

    m_license = root.attribute(QStringLiteral("license"));
    m_authors = root.attribute(QStringLiteral("authors"));
    setFileTypes(root.attribute(QStringLiteral("filetypes")).split(QLatin1Char(';'), Qt::SkipEmptyParts));
    setText(root.attribute(QStringLiteral("name")));
    m_namespace = root.attribute(QStringLiteral("namespace"));

    const VConfigGroup shortcuts = SnippetStore::self()->getConfig().group(shortcutGroupName(m_file));
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        if (element.tagName() == QLatin1String("script")) {
            setScript(element.text());
            continue;
        }
        if (element.tagName() != QLatin1String("item"))
            continue;
        auto *snippet = new Snippet;
        QString name;
        for (QDomNode part = element.firstChild(); !part.isNull(); part = part.nextSibling()) {
            const QDomElement field = part.toElement();
            if (field.isNull())
                continue;
            const QString tag = field.tagName();
            if (tag == QLatin1String("match"))
                name = field.text();
            else if (tag == QLatin1String("fillin"))
                snippet->setSnippet(field.text());
            else if (tag == QLatin1String("displayprefix"))
                snippet->setPrefix(field.text());
            else if (tag == QLatin1String("displaypostfix"))
                snippet->setPostfix(field.text());
            else if (tag == QLatin1String("displayarguments"))
                snippet->setArguments(field.text());
        }
        if (name.isEmpty() || snippet->snippet().isEmpty()) {
            delete snippet;
            continue;
        }
        snippet->setText(name);
        const QStringList keys = shortcuts.readEntry(shortcutKey(name), QStringList());
        if (keys.count() >= 2) {
            const QList<QKeySequence> sequences{QKeySequence::fromString(keys.at(0), QKeySequence::PortableText),
                                                QKeySequence::fromString(keys.at(1), QKeySequence::PortableText)};
            snippet->action()->setShortcuts(sequences,
                                            VAction::ShortcutTypes(VAction::ActiveShortcut | VAction::DefaultShortcut));
        }
        appendRow(snippet);
    }
}
