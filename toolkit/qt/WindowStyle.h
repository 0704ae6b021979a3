// The look the toolkit's windows are laid out for: Qt's Fusion style with
// its own light palette, whatever the desktop's style and theme. Only the
// form windows and the failure box take it; the dialogs (files, printing,
// questions) and menus keep the desktop's style and palette, dark themes
// included.
#pragma once

class QPalette;
class QStyle;
class QWidget;

namespace toolkit {

QStyle* WindowStyle();
QPalette WindowPalette();
// Gives `widget` and every widget inside it the window style.
void UseWindowStyle(QWidget* widget);

}  // namespace toolkit
