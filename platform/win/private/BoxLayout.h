// How a message box arranges its parts.
#pragma once

class QMessageBox;

// Icon, text and buttons in one centred column, the text centred and wrapped, the box wide
// enough for the title bar to show its caption; call once the box has its caption, icon, text
// and buttons.
void layOutBoxAsColumn(QMessageBox& box);
