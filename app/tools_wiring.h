#pragma once
// The seam between the launcher and the tools window, which do not know each other: the launcher
// implements the tools window's view of its tool fields (ToolFieldsView) and reaches the tools
// window through its peers. Called once at start-up, after both windows exist.

namespace lumetra {

class TTopPanel;
class TToolsWindow;

// Fills the launcher's tools peers (tool choice, the five values, visibility, refresh and
// settings store) from the tools window, gives the tools window the launcher's fields and shows
// the tools window's state in them. Either window may be destroyed first: the links are dropped
// with it.
void ConnectLauncherAndTools(TTopPanel& launcher, TToolsWindow& tools);

}  // namespace lumetra
