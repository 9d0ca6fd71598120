#include "platform/ActionTable.h"

#include "platform/Translate.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Whether a command is reached otherwise than through a menu: by keys of its own, or by a
// toolbar button.
bool ReachedWithoutMenus(const QAction& action)
{
    if (!action.shortcuts().isEmpty())
        return true;
    const QList<QObject*> on = action.associatedObjects();
    return std::any_of(on.begin(), on.end(), [](QObject* object) { return qobject_cast<QToolBar*>(object); });
}

// A control takes some keys for itself before the window's shortcuts see them (a line edit
// takes Ctrl+C and Ctrl+V). On the owner's window the accelerators come first, whatever control
// has the focus; other windows (dialogs) keep their keys.
class AcceleratorsFirst : public QObject {
public:
    AcceleratorsFirst(ActionTable& table, QWidget* owner) : QObject(&table), m_table(table), m_owner(owner)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !m_owner || widget->window() != m_owner->window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (m_table.CommandForKeys(keys) == 0)
            return false;
        event->ignore();  // not taken by the control: the shortcut runs
        return true;
    }

private:
    const ActionTable& m_table;
    QPointer<QWidget> m_owner;
};

}  // namespace

ActionTable::ActionTable(QWidget* owner) : QObject(owner), m_owner(owner)
{
    if (owner && qApp)
        qApp->installEventFilter(new AcceleratorsFirst(*this, owner));
}

QAction* ActionTable::Action(int id)
{
    const auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;
    auto* action = new QAction(this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    m_actions.emplace(id, action);
    return action;
}

bool ActionTable::Has(int id) const { return m_actions.count(id) != 0; }

void ActionTable::SetText(int id, const QString& menuText) { Action(id)->setText(Tr(menuText)); }

void ActionTable::SetPrompt(int id, const QString& statusPrompt, const QString& toolTip)
{
    QAction* action = Action(id);
    action->setStatusTip(Tr(statusPrompt));
    action->setToolTip(Tr(toolTip));
}

void ActionTable::SetAccelerator(int id, const QKeySequence& keys)
{
    // Two actions sharing a key would make Qt run neither, so the newer binding wins.
    for (const auto& [otherId, action] : m_actions)
        if (otherId != id && action->shortcut() == keys)
            action->setShortcut(QKeySequence());
    QAction* action = Action(id);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (m_owner && !m_owner->actions().contains(action))
        m_owner->addAction(action);
    if (m_menusWithdrawn)
        ApplyMenuWithdrawal();  // keys may have moved from one command to another
}

void ActionTable::WithdrawMenus()
{
    m_menusWithdrawn = true;
    ApplyMenuWithdrawal();
}

void ActionTable::ApplyMenuWithdrawal()
{
    for (const auto& [id, action] : m_actions)
        action->setEnabled(ReachedWithoutMenus(*action));
}

void ActionTable::SetHandler(int id, Handler handler)
{
    Action(id);
    m_handlers[id] = std::move(handler);
}

void ActionTable::SetUpdater(int id, Updater updater)
{
    Action(id);
    m_updaters[id] = std::move(updater);
}

bool ActionTable::HasHandler(int id) const
{
    const auto found = m_handlers.find(id);
    return found != m_handlers.end() && found->second;
}

void ActionTable::Trigger(int id)
{
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end() || !found->second)
        return;
    // A copy, so that a handler may replace its own entry or close the window it belongs to.
    const Handler handler = found->second;
    const QPointer<ActionTable> alive(this);
    handler();
    // Qt toggles a checkable item by itself when it is chosen; its tick follows the state.
    if (alive)
        Update(id);
}

void ActionTable::UpdateAll()
{
    std::vector<int> ids;  // an update handler may add others while they run
    for (const auto& entry : m_updaters)
        ids.push_back(entry.first);
    for (int id : ids)
        Update(id);
}

void ActionTable::Update(int id)
{
    const auto found = m_updaters.find(id);
    if (found == m_updaters.end() || !found->second)
        return;
    QAction* action = Action(id);
    const bool ticked = found->second();
    action->setCheckable(true);
    action->setChecked(ticked);
    action->setEnabled(true);
}

void ActionTable::AttachMenu(QMenu* menu)
{
    menu->setTitle(Tr(menu->title()));
    connect(menu, &QMenu::aboutToShow, this, &ActionTable::UpdateAll);
}

int ActionTable::CommandForKeys(const QKeySequence& keys) const
{
    if (keys.isEmpty())
        return 0;
    for (const auto& [id, action] : m_actions)
        if (action->shortcuts().contains(keys))
            return id;
    return 0;
}
