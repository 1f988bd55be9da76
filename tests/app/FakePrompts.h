/*
 * Stands in for the user in document tests, answering each prompt at once from values the test
 * sets beforehand, with no dialog shown. Save locations, close answers and replace answers are
 * queues used up front to back, one per question. Those questions are recorded before the queue is
 * looked at, so a test can check them even when no answer was left.
 */
#pragma once

#include <deque>

#include "app/DocumentPrompts.h"

namespace pictova::testing {

// Answers the document controller's questions from queued answers and
// records what it was asked.
class FakePrompts : public DocumentPrompts {
 public:
  struct ShownError {
    std::string message;
    std::string detail;
  };

  // Not a queue: the same list is returned on every call until the test assigns another.
  std::vector<std::filesystem::path> documentsToOpen;
  // A queued std::nullopt gives the same result as an empty queue: no location chosen.
  std::deque<std::optional<std::filesystem::path>> saveLocations;
  // With none left, the answer is cancel.
  std::deque<CloseAnswer> closeAnswers;
  bool revertAnswer = true;
  std::deque<bool> replaceAnswers;  // none left: do not replace

  std::vector<std::filesystem::path> suggestedLocations;
  std::vector<std::string> closeQuestions;    // document names
  std::vector<std::string> replaceQuestions;  // file names
  std::vector<ShownError> errors;
  int openFailureReports = 0;

  std::vector<std::filesystem::path> chooseDocumentsToOpen(QWidget*) override {
    return documentsToOpen;
  }
  std::optional<std::filesystem::path> chooseSaveLocation(
      QWidget*, const std::filesystem::path& suggested) override {
    suggestedLocations.push_back(suggested);
    if (saveLocations.empty()) return std::nullopt;
    // Copied before pop_front, which destroys the element that front() refers to.
    auto answer = saveLocations.front();
    saveLocations.pop_front();
    return answer;
  }
  bool confirmReplace(QWidget*, const std::string& fileName) override {
    replaceQuestions.push_back(fileName);
    if (replaceAnswers.empty()) return false;
    bool answer = replaceAnswers.front();
    replaceAnswers.pop_front();
    return answer;
  }
  CloseAnswer askToSaveChanges(QWidget*, const std::string& name) override {
    closeQuestions.push_back(name);
    if (closeAnswers.empty()) return CloseAnswer::cancel;
    CloseAnswer answer = closeAnswers.front();
    closeAnswers.pop_front();
    return answer;
  }
  // Uses up nothing and records nothing; one flag answers every call.
  bool confirmRevert(QWidget*, const std::string&) override { return revertAnswer; }
  void showError(QWidget*, const std::string& message, const std::string& detail) override {
    errors.push_back({message, detail});
  }
  // Each failure is recorded as an error; `openFailureReports` counts the calls.
  void reportOpenFailures(QWidget*, const std::vector<OpenFailure>& failures) override {
    // An empty list leaves no trace, so the counter covers only calls that carried failures. One
    // call with three failures adds 1 to it and 3 to `errors`.
    if (failures.empty()) return;
    ++openFailureReports;
    for (const auto& failure : failures) errors.push_back({failure.message, failure.detail});
  }
};

}  // namespace pictova::testing
