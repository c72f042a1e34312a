/*
 * Lets the user pick a font family and a point size and shows the result on a sample line. The
 * combo box and the size list each write their part into m_font and then go through updateFont,
 * which repaints the preview and emits fontSelected. Going the other way, setFont stores a whole
 * font and moves both controls to it with their signals blocked.
 */
#include "vfontchooser.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

VFontChooser::VFontChooser(QWidget *parent, const DisplayFlags &flags, const QStringList &fontList, int visibleListSize,
                           Qt::CheckState *sizeIsRelativeState)
    : QWidget(parent)
{
    Q_UNUSED(fontList)
    Q_UNUSED(sizeIsRelativeState)
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_family = new QFontComboBox(this);
    // The only display flag acted on here; it narrows the family list to monospaced fonts.
    if (flags & FixedFontsOnly) {
        m_family->setFontFilters(QFontComboBox::MonospacedFonts);
    }
    m_sizes = new QListWidget(this);
    for (int size : QFontDatabase::standardSizes()) {
        m_sizes->addItem(QString::number(size));
    }
    // Caps the list at visibleListSize rows plus 4 pixels: with rows 18 pixels high and 8 of them
    // that is 148. A count of zero or less is taken as one row.
    m_sizes->setMaximumHeight(m_sizes->sizeHintForRow(0) * qMax(1, visibleListSize) + 4);
    row->addWidget(m_family, 1);
    row->addWidget(m_sizes);
    layout->addLayout(row);
    m_preview = new QLineEdit(QStringLiteral("The Quick Brown Fox Jumps Over The Lazy Dog"), this);
    layout->addWidget(m_preview);
    // Set before the connections below, whose handlers change just one attribute of it and keep
    // the rest.
    m_font = QWidget::font();
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        m_font.setFamily(f.family());
        updateFont();
    });
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (ok && size > 0) {
            m_font.setPointSize(size);
            updateFont();
        }
    });
}

VFontChooser::~VFontChooser() = default;

QFont VFontChooser::font() const
{
    return m_font;
}

void VFontChooser::setFont(const QFont &font, bool onlyFixed)
{
    if (onlyFixed) {
        m_family->setFontFilters(QFontComboBox::MonospacedFonts);
    }
    // Assigned after the filter change, which can switch the combo box to another family and write
    // that into m_font.
    m_font = font;
    // Without the blockers, moving the controls would run the handlers from the constructor and
    // report the font as a user's choice.
    const QSignalBlocker b1(m_family);
    const QSignalBlocker b2(m_sizes);
    m_family->setCurrentFont(font);
    const QList<QListWidgetItem *> found = m_sizes->findItems(QString::number(font.pointSize()), Qt::MatchExactly);
    // A size missing from the list leaves the current row where it was, but m_font still holds the
    // real size. A font sized in pixels has a point size of -1 and matches no row.
    if (!found.isEmpty()) {
        m_sizes->setCurrentItem(found.first());
    }
    m_preview->setFont(m_font);
}

void VFontChooser::setSampleText(const QString &text)
{
    m_preview->setText(text);
}

void VFontChooser::updateFont()
{
    m_preview->setFont(m_font);
    emit fontSelected(m_font);
}
