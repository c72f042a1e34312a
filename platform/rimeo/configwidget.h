#ifndef RIMEO_CONFIGWIDGET_H
#define RIMEO_CONFIGWIDGET_H

// The spell-checking settings of a configuration: the default language and
// whether new documents check their spelling while the user types, both in
// the group "Spelling". Shows what the configuration holds when made and
// writes it back on save(); configChanged() follows every edit.

#include <QWidget>

#include <memory>

class VConfig;

namespace Rimeo
{

class ConfigWidgetPrivate;

class ConfigWidget : public QWidget
{
    Q_OBJECT

public:
    ConfigWidget(VConfig *config, QWidget *parent = nullptr);
    ~ConfigWidget() override;

    // The language shown as default; empty while none is chosen.
    QString language() const;
    void setLanguage(const QString &language);
    bool backgroundCheckingEnabled() const;
    void setBackgroundCheckingEnabled(bool enabled);

public Q_SLOTS:
    // Writes the shown settings into the configuration and writes it out.
    void save();

Q_SIGNALS:
    void configChanged();

private:
    std::unique_ptr<ConfigWidgetPrivate> d;
};

}

#endif
