// New game, quit and home page.
#include "core/commands/command_buttons.h"

#include <string>

namespace tidora {

void command1Click(WindowHost& host)
{
    host.unloadWindow();
    host.showFreshWindow();
}

void command2Click(WindowHost& host)
{
    host.unloadWindow();
}

void command3Click(WindowHost& host)
{
    const std::string address(homePageAddress);
    host.openInBrowser(address);
}

} // namespace tidora
