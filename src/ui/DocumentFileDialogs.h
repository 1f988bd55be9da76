#pragma once

#include <string_view>

#include "ui/DocumentFileChooser.h"
#include "ui/RememberedFolder.h"

class QString;

namespace pictova {

// The desktop's file dialogs for one kind of document: files with its
// extension or plain JSON to import, a place to export to, both starting in
// the folder last used for `folder`'s kind. The texts are English keys,
// translated when shown.
class DocumentFileDialogs : public DocumentFileChooser {
 public:
  DocumentFileDialogs(const char* fileKind, std::string_view extension, const char* importTitle,
                      const char* exportTitle, RememberedFolder folder)
      : fileKind_(fileKind),
        extension_(extension),
        importTitle_(importTitle),
        exportTitle_(exportTitle),
        folder_(folder) {}

  std::optional<std::filesystem::path> chooseFileToImport(QWidget* parent) override;
  std::optional<std::filesystem::path> chooseExportDestination(
      QWidget* parent, const std::string& suggestedName) override;

 private:
  QString filter() const;

  const char* fileKind_;  // e.g. "Gradient files"
  std::string_view extension_;
  const char* importTitle_;
  const char* exportTitle_;
  RememberedFolder folder_;
};

}  // namespace pictova
