#include "vtipdialog.h"

#include "vcomponentdata.h"
#include "vconfiggroup.h"
#include "vglobal.h"
#include "vrandom.h"
#include "vstandarddirs.h"

#include <QFile>
#include <QLabel>
#include <QRegExp>

VTipDialog::VTipDialog(const QStringList &tips, QWidget *parent)
    : VDialog(parent)
    , m_tips(tips)
{
    setCaption(QStringLiteral("Tip of the Day"));
    setButtons(User1 | Close);
    setButtonText(User1, QStringLiteral("&Next"));
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    setMainWidget(m_text);
    if (!m_tips.isEmpty()) {
        m_current = VRandom::random() % m_tips.size();
        m_text->setText(m_tips.at(m_current));
    }
    connect(this, &VDialog::user1Clicked, this, [this]() {
        if (m_tips.isEmpty()) {
            return;
        }
        m_current = (m_current + 1) % m_tips.size();
        m_text->setText(m_tips.at(m_current));
    });
    setAttribute(Qt::WA_DeleteOnClose);
}

VTipDialog::~VTipDialog() = default;

QStringList VTipDialog::readTips(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringList();
    }
    const QString content = QString::fromUtf8(file.readAll());
    QStringList tips;
    QRegExp tip(QStringLiteral("<tip[^>]*>(.*)</tip>"));
    tip.setMinimal(true);
    for (int pos = 0; (pos = tip.indexIn(content, pos)) >= 0; pos += tip.matchedLength()) {
        const QString text = tip.cap(1).trimmed();
        if (!text.isEmpty()) {
            tips << text;
        }
    }
    return tips;
}

void VTipDialog::showTip(QWidget *parent, const QString &tipFile, bool force)
{
    if (!force) {
        const VConfigGroup group(VGlobal::config(), QStringLiteral("TipOfDay"));
        if (!group.readEntry("RunOnStart", true)) {
            return;
        }
    }
    const QString name = tipFile.isEmpty()
                             ? QString::fromLatin1(VGlobal::mainComponent().componentName()) + QStringLiteral("/tips")
                             : tipFile;
    const QString path = VStandardDirs::locate("data", name);
    const QStringList tips = path.isEmpty() ? QStringList() : readTips(path);
    if (tips.isEmpty()) {
        return;
    }
    VTipDialog *dialog = new VTipDialog(tips, parent);
    dialog->show();
}
