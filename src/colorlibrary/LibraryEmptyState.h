#pragma once

class QWidget;

namespace pictova {

// The detail of a library section when nothing is selected: a symbol and a
// title over a description, centred. Texts are English and shown localized.
QWidget* libraryEmptyState(const char* title, const char* symbol, const char* description,
                           QWidget* parent);

}  // namespace pictova
