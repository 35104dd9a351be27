// How a message box arranges its parts.
#pragma once

class QMessageBox;

// Icon, text and buttons in one centred column, the text centred and wrapped; call once the
// box has its icon, text and buttons.
void layOutBoxAsColumn(QMessageBox& box);
