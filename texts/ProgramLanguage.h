#pragma once

#include <string>
#include <string_view>

class QLocale;

namespace quarnel::strings {

// Installs the program's translation for `locale`, from the translations built into the
// program, and Qt's own from Qt's translations folder, so that the standard dialogs (the save
// prompt, the colour chooser, the buttons of a message box) speak the same language. A
// language without a translation keeps the English texts. Needs the application object.
void InstallTranslations(const QLocale& locale);

// The language the program's texts are shown in, as a tag ("fr"): the installed program
// translation's, "en" when none is installed.
std::string InterfaceLanguageTag();

// A text of the string table in the installed language, as UTF-8; the text itself, byte for
// byte, when no translation is installed or it has none.
std::string Translated(std::string_view text);

}  // namespace quarnel::strings
