#pragma once
// Command routing as the frame uses it: each command id is offered along a route of targets
// (active view, its document, the main frame, the application). The first target with an update
// handler decides the item's state; when that handler leaves the enabled state alone, or none
// exists, the item is enabled exactly when some target on the route handles the command.
#include <functional>
#include <map>
#include <vector>

class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}

    void Enable(bool on = true);
    void SetCheck(int check = 1);

    unsigned m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bEnableChanged = false;
    bool m_bCheckChanged = false;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    bool HasCommand(unsigned id) const { return m_commands.count(id) != 0; }
    bool HasUpdate(unsigned id) const { return m_updates.count(id) != 0; }
    void RunCommand(unsigned id) const;
    void RunUpdate(CCmdUI& ui) const;

protected:
    void OnCommand(unsigned id, std::function<void()> handler);
    void OnUpdate(unsigned id, std::function<void(CCmdUI&)> handler);

private:
    std::map<unsigned, std::function<void()>> m_commands;
    std::map<unsigned, std::function<void(CCmdUI&)>> m_updates;
};

using CommandRoute = std::vector<const CCmdTarget*>;

// The item state of a command along a route.
CCmdUI UpdateCommand(const CommandRoute& route, unsigned id);
// Runs the command on the first target that handles it, unless the route greys it; false when
// nothing ran.
bool ExecuteCommand(const CommandRoute& route, unsigned id);
