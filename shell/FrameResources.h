#pragma once
#include <QKeySequence>
#include <QString>

#include <span>

// The main frame's resources 128 as data: the main menu, toolbar and accelerator table.

enum class MenuRowKind { Item, Separator, Popup, EndPopup };

struct MenuRow {
    MenuRowKind kind;
    int id;            // Item only
    const char* text;  // Item and Popup: the menu text; after "\t" the shortcut text shown
};

// The menu in order: a Popup row opens a submenu that an EndPopup row closes.
std::span<const MenuRow> MainMenuRows();

// The German edition's menu has one more item, its own language, after "中文".
inline constexpr MenuRow kGermanLanguageItem{MenuRowKind::Item, 32982, "Deutsch"};

// The items of the external receiver, which the variant without it leaves out of its menu.
bool ExternalReceiverItem(int id);

struct ToolBarButton {
    int id;                 // 0: a separator
    const char* shortName;  // the button's text
};
std::span<const ToolBarButton> ToolBarButtons();

struct Accelerator {
    char key;  // with Ctrl
    int id;
};
std::span<const Accelerator> Accelerators();
QKeySequence AcceleratorKeys(const Accelerator& accelerator);

// The status-bar prompt and tooltip of a command, taken from its menu text: the text without
// the shortcut part and without the mnemonic marks ("IM3(&3)\tCtrl+3" prompts "IM3"), from the
// menu text as the edition shows it.
QString PromptFromMenuText(const char* menuText);
