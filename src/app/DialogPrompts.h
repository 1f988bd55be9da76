#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "app/DocumentPrompts.h"

namespace pictova {

// DocumentPrompts answered by the user through file dialogs and message
// boxes. Open and Save As start in the folder where a project was last
// opened or saved.
class DialogPrompts : public DocumentPrompts {
 public:
  std::vector<std::filesystem::path> chooseDocumentsToOpen(QWidget* parent) override;
  std::optional<std::filesystem::path> chooseSaveLocation(
      QWidget* parent, const std::filesystem::path& suggested) override;
  bool confirmReplace(QWidget* parent, const std::string& fileName) override;
  CloseAnswer askToSaveChanges(QWidget* parent, const std::string& documentName) override;
  bool confirmRevert(QWidget* parent, const std::string& documentName) override;
  void showError(QWidget* parent, const std::string& message, const std::string& detail) override;
  void reportOpenFailures(QWidget* parent, const std::vector<OpenFailure>& failures) override;

 private:
  static constexpr std::size_t listedOpenFailures = 50;

  QPointer<QMessageBox> openFailureReport_;
  std::vector<OpenFailure> reportedFailures_;  // the first ones the open report lists
  std::size_t reportedCount_ = 0;              // all it reports
};

}  // namespace pictova
