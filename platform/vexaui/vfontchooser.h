/*
 * Declares the chooser widget and its font property, which font() reads, setFont() writes and
 * fontSelected() announces.
 */
#ifndef VFONTCHOOSER_H
#define VFONTCHOOSER_H

// A widget to choose a font: family, style and size lists with a preview.

#include <QFlags>
#include <QFont>
#include <QWidget>

class QFontComboBox;
class QLineEdit;
class QListWidget;

class VFontChooser : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontSelected USER true)
public:
    // Each flag is its own bit, so they can be combined in DisplayFlags.
    enum DisplayFlag { NoDisplayFlags = 0, FixedFontsOnly = 1, DisplayFrame = 2, ShowDifferences = 4 };
    Q_DECLARE_FLAGS(DisplayFlags, DisplayFlag)

    explicit VFontChooser(QWidget *parent = nullptr, const DisplayFlags &flags = DisplayFrame,
                          const QStringList &fontList = QStringList(), int visibleListSize = 8,
                          Qt::CheckState *sizeIsRelativeState = nullptr);
    ~VFontChooser() override;

    QFont font() const;
    void setFont(const QFont &font, bool onlyFixed = false);
    void setSampleText(const QString &text);

Q_SIGNALS:
    // Comes from updateFont, after the family or size in the controls has changed.
    void fontSelected(const QFont &font);

private:
    void updateFont();
    QFontComboBox *m_family = nullptr;
    QListWidget *m_sizes = nullptr;
    QLineEdit *m_preview = nullptr;
    // The whole chosen font. Weight, slant and other attributes given to setFont survive here
    // although no control shows them.
    QFont m_font;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VFontChooser::DisplayFlags)

#endif
