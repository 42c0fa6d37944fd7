// SCAFFOLD: replaced by the script editor's owner.
#include "tools/tools_window.h"

namespace lumetra {

void TToolsWindow::CreateListControls() {}
void TToolsWindow::DrawList() {}
void TToolsWindow::DrawRow(int) {}
void TToolsWindow::OpenLineEditor() {}
void TToolsWindow::CommitLine() {}
void TToolsWindow::CloseLineEditor() {}
void TToolsWindow::CommandChanged() {}
bool TToolsWindow::LineEditorOpen() const { return false; }
void TToolsWindow::ListClick(int, ShiftState) {}
void TToolsWindow::scbMLISTChange(int) {}
void TToolsWindow::EditorEnter() {}
void TToolsWindow::EditorDeleteLine() {}
void TToolsWindow::EditorInsertLine() {}

}  // namespace lumetra
