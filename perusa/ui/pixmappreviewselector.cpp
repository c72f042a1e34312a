/*
 * Keeps a combo box, the chosen name and its picture in step. Picking an item, typing text and
 * changing the preview size lead to iconComboChanged(), which turns the shown text into an id,
 * reloads the picture and emits iconChanged(). setIcon() works through the combo box, whose change
 * signal then does the rest.
 */
#include "pixmappreviewselector.h"

#include "guiutils.h"

#include <vcombobox.h>

#include <QHBoxLayout>
#include <QLabel>

PixmapPreviewSelector::PixmapPreviewSelector(QWidget *parent)
    : QWidget(parent)
    , m_previewSize(32)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_comboItems = new VComboBox(this);
    layout->addWidget(m_comboItems);
    m_iconLabel = new QLabel(this);
    layout->addWidget(m_iconLabel);
    m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setFrameStyle(QFrame::StyledPanel);
    // Needs both widgets to exist, as it sizes the label and searches the combo box.
    setPreviewSize(m_previewSize);

    iconComboChanged(m_icon);
    connect(m_comboItems, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { iconComboChanged(m_comboItems->itemText(index)); });
    connect(m_comboItems, &QComboBox::editTextChanged, this, &PixmapPreviewSelector::iconComboChanged);
}

PixmapPreviewSelector::~PixmapPreviewSelector() = default;

void PixmapPreviewSelector::setIcon(const QString &icon)
{
    // Ids come before texts, so a name that is one item's id and another's text selects the first
    // of these.
    int id = m_comboItems->findData(QVariant(icon), Qt::UserRole, Qt::MatchFixedString);
    if (id == -1)
        id = m_comboItems->findText(icon, Qt::MatchFixedString);
    if (id > -1) {
        m_comboItems->setCurrentIndex(id);
    } else if (m_comboItems->isEditable()) {
        m_comboItems->addItem(icon, QVariant(icon));
        m_comboItems->setCurrentIndex(m_comboItems->findText(icon, Qt::MatchFixedString));
    }
}

QString PixmapPreviewSelector::icon() const
{
    return m_icon;
}

void PixmapPreviewSelector::addItem(const QString &item, const QString &id)
{
    m_comboItems->addItem(item, QVariant(id));
    // Selects the current name again, so that a new item carrying it can become the current one.
    setIcon(m_icon);
}

void PixmapPreviewSelector::setPreviewSize(int size)
{
    m_previewSize = size;
    // The 8 extra pixels leave room for the frame: a preview of 32 gives a label of 40.
    m_iconLabel->setFixedSize(m_previewSize + 8, m_previewSize + 8);
    iconComboChanged(m_icon);
}

int PixmapPreviewSelector::previewSize() const
{
    return m_previewSize;
}

void PixmapPreviewSelector::setEditable(bool editable)
{
    m_comboItems->setEditable(editable);
}

void PixmapPreviewSelector::iconComboChanged(const QString &icon)
{
    const int id = m_comboItems->findText(icon, Qt::MatchFixedString);
    // Text that matches no item, as while typing, is itself taken as the icon name.
    if (id >= 0)
        m_icon = m_comboItems->itemData(id).toString();
    else
        m_icon = icon;

    QPixmap pixmap = GuiUtils::loadStamp(m_icon, QSize(-1, -1), m_previewSize);
    const QRect cr = m_iconLabel->contentsRect();
    // Only shrinks; a smaller picture keeps its size and is centred.
    if (pixmap.width() > cr.width() || pixmap.height() > cr.height())
        pixmap = pixmap.scaled(cr.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_iconLabel->setPixmap(pixmap);

    emit iconChanged(m_icon);
}
