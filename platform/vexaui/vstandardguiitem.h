#ifndef VSTANDARDGUIITEM_H
#define VSTANDARDGUIITEM_H

// The platform's standard button looks (Yes, No, Continue, Save, ...).

#include "vguiitem.h"

namespace VStandardGuiItem
{
enum StandardItem {
    None = 0,
    Ok,
    Cancel,
    Yes,
    No,
    Discard,
    Save,
    DontSave,
    SaveAs,
    Apply,
    Clear,
    Help,
    Defaults,
    Close,
    Back,
    Forward,
    Print,
    Continue,
    Open,
    Quit,
    AdminMode,
    Reset,
    Delete,
    Insert,
    Configure,
    Find,
    Stop,
    Add,
    Remove,
    Test,
    Properties,
    Overwrite
};

VGuiItem guiItem(StandardItem item);

VGuiItem ok();
VGuiItem cancel();
VGuiItem yes();
VGuiItem no();
VGuiItem discard();
VGuiItem save();
VGuiItem dontSave();
VGuiItem saveAs();
VGuiItem apply();
VGuiItem clear();
VGuiItem help();
VGuiItem defaults();
VGuiItem close();
VGuiItem back();
VGuiItem forward();
VGuiItem print();
VGuiItem cont();
VGuiItem open();
VGuiItem quit();
VGuiItem reset();
VGuiItem del();
VGuiItem insert();
VGuiItem configure();
VGuiItem find();
VGuiItem stop();
VGuiItem add();
VGuiItem remove();
VGuiItem test();
VGuiItem properties();
VGuiItem overwrite();
}

#endif
