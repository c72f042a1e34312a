/*
 * Builds one HTML string from the about data and keeps it in m_text. A rich text label shows that
 * string and opens its links outside the program. Each value from the about data is escaped before
 * it enters the markup.
 */
#include "vaboutapplicationdialog.h"

#include "vaboutdata.h"

#include <QLabel>

VAboutApplicationDialog::VAboutApplicationDialog(const VAboutData *aboutData, QWidget *parent)
    : VDialog(parent)
{
    setButtons(Close);
    if (!aboutData) {
        setCaption(tr("About"));
        m_text = tr("No information is available about this program.").toHtmlEscaped();
    } else {
        setCaption(tr("About %1").arg(aboutData->programName()));
        QStringList parts;
        // Both values go in with one arg() call, so a "%2" inside the program name is not taken
        // for a place marker.
        parts << QStringLiteral("<h2>%1 %2</h2>")
                     .arg(aboutData->programName().toHtmlEscaped(), aboutData->version().toHtmlEscaped());
        for (const QString &line : {aboutData->shortDescription(), aboutData->copyrightStatement(),
                                    aboutData->licenseName(), aboutData->otherText()}) {
            // An empty field gets no paragraph, so the box has no blank gaps.
            if (!line.isEmpty()) {
                parts << QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
            }
        }
        if (!aboutData->homepage().isEmpty()) {
            parts << QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(aboutData->homepage().toHtmlEscaped());
        }
        m_text = parts.join(QString());
    }
    auto *label = new QLabel(m_text, this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setOpenExternalLinks(true);
    setMainWidget(label);
}

VAboutApplicationDialog::~VAboutApplicationDialog() = default;

QString VAboutApplicationDialog::text() const
{
    return m_text;
}
