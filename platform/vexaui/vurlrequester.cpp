/*
 * Joins a line edit and a button into one URL input. The edit's text is the only copy of the
 * value: url() parses it on each call, and setUrl() and the dialog write back to it. Typing and
 * setUrl() therefore both report through textChanged().
 */
#include "vurlrequester.h"

#include "vfiledialog.h"
#include "vlineedit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

VUrlRequester::VUrlRequester(QWidget *parent)
    : QWidget(parent)
    , m_edit(new VLineEdit(this))
    , m_button(new QPushButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    m_button->setToolTip(tr("Open file dialog"));
    // Focus given to the whole widget goes to the edit.
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &VUrlRequester::textChanged);
    connect(m_button, &QPushButton::clicked, this, &VUrlRequester::slotOpenDialog);
}

VUrlRequester::~VUrlRequester() = default;

VUrl VUrlRequester::url() const
{
    const QString text = m_edit->text();
    if (text.isEmpty())
        return VUrl();
    // With the home folder "/home/u", "~/a.txt" becomes the path "/home/u/a.txt"; text starting
    // with neither sign is parsed as a URL.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('~')))
        return VUrl::fromPath(text.startsWith(QLatin1Char('~')) ? QDir::homePath() + text.mid(1) : text);
    return VUrl(text);
}

void VUrlRequester::setUrl(const VUrl &url)
{
    // Local files are shown as plain paths, which url() reads back as paths.
    m_edit->setText(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

QString VUrlRequester::text() const
{
    return m_edit->text();
}

void VUrlRequester::setMode(Mode mode)
{
    m_mode = mode;
}

VUrlRequester::Mode VUrlRequester::mode() const
{
    return m_mode;
}

void VUrlRequester::setFilter(const QString &filter)
{
    m_filter = filter;
}

QString VUrlRequester::filter() const
{
    return m_filter;
}

VLineEdit *VUrlRequester::lineEdit() const
{
    return m_edit;
}

QPushButton *VUrlRequester::button() const
{
    return m_button;
}

void VUrlRequester::slotOpenDialog()
{
    const VUrl start = url();
    VUrl chosen;
    // The mode is a set of flags: File with LocalOnly is 17, and 17 & 16 is not zero.
    if (m_mode & LocalOnly) {
        const QString path = VFileDialog::getOpenFileName(start, m_filter, this);
        if (!path.isEmpty())
            chosen = VUrl::fromPath(path);
    } else {
        chosen = VFileDialog::getOpenUrl(start, m_filter, this);
    }
    // A cancelled dialog leaves the text as it was and emits nothing.
    if (chosen.isEmpty())
        return;
    // Set before the signal, so a receiver that calls url() already gets the new value.
    setUrl(chosen);
    emit urlSelected(chosen);
}
