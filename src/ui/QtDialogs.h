#pragma once
// Qt's own dialogs (the print dialog, the print preview, the message boxes'
// frames) as the program's screens are: in Czech, and as large as --scale
// makes the screens.

namespace ui {

// Loads Qt's Czech translation (qtbase_cs, Debian's qt6-translations-l10n)
// from Qt's translations folder or from "translations" beside the program.
// False when none is found: Qt's dialogs then stay in English.
bool LoadQtCzech();

// Draws Qt's dialogs factor times their usual size: fonts, icons, margins and
// spacing. The screens set their own sizes and fonts and are not changed.
// Factor 1 changes nothing.
void ScaleQtDialogs(double factor);

} // namespace ui
