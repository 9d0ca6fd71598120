#pragma once
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;

// The commands of a window: one action per command id, with its menu text (the part after
// "\t" is shown as the shortcut text, as Windows menus show it), its own accelerator (which may
// differ from that text), its status-bar prompt and tooltip, the handler and the update
// handler that ticks the item before a menu shows. No item is disabled but by WithdrawMenus.
// A command with no handler does nothing.
class ActionTable : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using Updater = std::function<bool()>;  // returns whether the item is ticked

    explicit ActionTable(QWidget* owner);

    // Returns the id's action, creating it on first use. Text may be set later.
    QAction* Action(int id);
    bool Has(int id) const;
    void SetText(int id, const QString& menuText);
    void SetPrompt(int id, const QString& statusPrompt, const QString& toolTip);
    // Binds the keys to the id's action and adds the action to the owner, so the keys work with
    // the menu removed. Keys bound earlier to another id move to this one.
    void SetAccelerator(int id, const QKeySequence& keys);

    void SetHandler(int id, Handler handler);
    void SetUpdater(int id, Updater updater);
    bool HasHandler(int id) const;
    // The menus are taken away, and with them every command only a menu reaches: such an item
    // is disabled from then on, so that no other road to the menus (a desktop bar that shows
    // the window's menus as its own) chooses it. Toolbar buttons and keys keep their commands.
    void WithdrawMenus();

    void Trigger(int id);   // as if the command was chosen
    void UpdateAll();       // run every update handler
    void Update(int id);
    void AttachMenu(QMenu* menu);  // its items are ticked each time before it shows

    // Which command a key sequence runs; 0 when it is bound to none.
    int CommandForKeys(const QKeySequence& keys) const;

private:
    QWidget* m_owner;
    std::map<int, QAction*> m_actions;
    std::map<int, Handler> m_handlers;
    std::map<int, Updater> m_updaters;
    bool m_menusWithdrawn = false;

    void ApplyMenuWithdrawal();
};
