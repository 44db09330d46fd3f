#pragma once
// Qt's own texts (the file dialog, the buttons of boxes and dialogs, the context menus of fields)
// in Portuguese, as the rest of the agent speaks.

// Installs Qt's Brazilian Portuguese translations (Debian's qt6-translations-l10n) in the running
// application. False, with a log entry, when they are not installed: Qt's texts stay in English.
bool fbCarregaTraducoesQt();
