#pragma once
// What the site settings, the user's role and a customer's rights want the window to show: the
// page buttons, the inner pages, the toolbar commands and the timers the settings start. Each
// thing shows only when its work is built too (see MainToolbar, MainPages, MainTimers). GUI
// thread only.
#include "shell/SignIn.h"
#include "shell/SiteSettingsLoader.h"

#include <optional>

namespace trelvanto::shell {

class MainPages;
class MainTimers;
class MainToolbar;
class TProperties;

// The settings' and the role's wishes, and the timers the settings start.
void applySettingsVisibility(const MainWindowSettings& settings, const TProperties& properties,
                             MainToolbar& toolbar, MainTimers& timers);

// A customer's rights: the pages and buttons they allow.
void applyRightsVisibility(const CustomerRights& rights, const TProperties& properties,
                           MainToolbar& toolbar, MainPages& pages);

} // namespace trelvanto::shell
