#pragma once
// The seam between the launcher and the tools window, which do not know each other: the launcher
// implements the tools window's view of its tool fields (ToolFieldsView) and reaches the tools
// window through its peers. The tools window may be made after the launcher, when it is first
// needed (app/training_windows.h): the peers reach it through an access function, and a window
// made later is attached to the launcher then.

#include <functional>

namespace lumetra {

class TTopPanel;
class TToolsWindow;

// The tools window of this run, made first when make is true; nullptr when it is not made (or
// no longer exists).
using ToolsWindowAccess = std::function<TToolsWindow*(bool make)>;

// Fills the launcher's tools peers (tool choice, the five values, visibility, refresh and
// settings store). The peers that only ask or hide never make the window; the refresh makes it
// for a scripted entry only (for any other entry it would only hide it).
void ConnectLauncherAndTools(TTopPanel& launcher, ToolsWindowAccess tools);
// Gives the tools window the launcher's fields and shows its state in them. Either window may be
// destroyed first: the link is dropped with it.
void AttachToolsToLauncher(TTopPanel& launcher, TToolsWindow& tools);
// Both at once, for a tools window that exists already.
void ConnectLauncherAndTools(TTopPanel& launcher, TToolsWindow& tools);

}  // namespace lumetra
